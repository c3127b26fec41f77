#pragma once
#include <string>

namespace qt {

// The desktop's clipboard for texts, or the headless stand-in that keeps its text for the dump.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts `text` on the clipboard; empty, or why it could not.
  virtual std::string Copy(const std::string& text) = 0;
  // The text on the clipboard; empty when there is none.
  virtual std::string Paste() const = 0;
};

// A clipboard of the program's own: what was copied last, and what a paste gives.
class MemoryClipboard : public Clipboard {
 public:
  std::string Copy(const std::string& text) override {
    text_ = text;
    return {};
  }
  std::string Paste() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace qt
