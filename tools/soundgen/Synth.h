#pragma once
#include "Dsp.h"

#include <nlohmann/json.hpp>

// Each recipe turns the "synth" description of one sound table entry into samples.
Buffer Pop(const nlohmann::json& p);
Buffer Grab(const nlohmann::json& p);
Buffer Chime(const nlohmann::json& p);
Buffer Blips(const nlohmann::json& p);
Buffer Click(const nlohmann::json& p);
Buffer Roar(const nlohmann::json& p);
Buffer Theme(const nlohmann::json& p);

// A soft bell: a sine with a decaying inharmonic partial, shared by chimes, blips and the theme.
void AddBell(Buffer& out, size_t at, double hz, double length, float gain, bool wrap);
