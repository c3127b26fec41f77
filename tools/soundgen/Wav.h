#pragma once
#include "Dsp.h"

#include <string>

// Writes 16-bit mono PCM at kRate.
void WriteWav(const std::string& path, const Buffer& samples);
