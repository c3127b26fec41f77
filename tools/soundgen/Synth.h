#pragma once
#include "Dsp.h"

#include <nlohmann/json.hpp>

// Each recipe turns the "synth" description of one sound table entry into samples.
Buffer pop(const nlohmann::json& p);
Buffer grab(const nlohmann::json& p);
Buffer chime(const nlohmann::json& p);
Buffer blips(const nlohmann::json& p);
Buffer click(const nlohmann::json& p);
Buffer roar(const nlohmann::json& p);
Buffer theme(const nlohmann::json& p);

// A soft bell: a sine with a decaying inharmonic partial, shared by chimes, blips and the theme.
void addBell(Buffer& out, size_t at, double hz, double length, float gain, bool wrap);
