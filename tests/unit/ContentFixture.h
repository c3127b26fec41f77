#pragma once
// Copies of the real content with one fault put in, for the tests of content faults.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace qt::test {

// A copy of the repository's content folder in a fresh temporary folder.
std::string ContentCopy();
// Reads a JSON file, lets `change` edit it, writes it back.
void Edit(const std::string& file, const std::function<void(nlohmann::ordered_json&)>& change);
// The child of a layout node by name.
nlohmann::ordered_json& Child(nlohmann::ordered_json& node, const std::string& name);
// The message of the ContentError that stops an in-process start on `contentDir`; empty when the game started.
std::string StartFault(const std::string& contentDir);

}  // namespace qt::test
