#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/hues.h"
#include "sample_client/le_bytes.h"

// hues.mul holding these records in order, the last group filled up with
// empty records; every group header is `groupHeader`.
Bytes HueFileBytes(const std::vector<HueRecord>& records, uint32_t groupHeader = 0);

// A record whose colour i has the 5-bit value i in the channels kept by
// `channels` (a mask over the red, green and blue bits), named `name`.
HueRecord RampHue(uint16_t channels, std::string name);
