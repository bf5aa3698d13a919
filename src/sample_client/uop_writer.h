#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/client_formats.h"
#include "sample_client/le_bytes.h"

// A writer of UOP containers, for the sample client set, the tests and the
// benchmarks.

// One entry: its name (hashed as the reader will), its payload and how it is
// stored. kCompressionZlib deflates the payload; any other flag stores it as
// it is, so readers meet flags they do not know. An empty name makes an empty
// slot (data offset 0).
struct ContainerImage {
  std::string name;
  Bytes payload;
  uint16_t compression = kCompressionStored;
};

// Where the writer put things, for tests that damage them.
struct ContainerFile {
  Bytes bytes;
  std::vector<uint64_t> blocks;   // offset of each block
  std::vector<uint64_t> entries;  // offset of each image's 34-byte entry
};

// Version 4 (gumps): 100 entries a block, the first block right after the
// header, a 12-byte header before each payload. Version 5: 1000 entries a
// block, the first block further on, payloads without headers. Each block is
// followed by its entries' data.
ContainerFile WriteContainer(uint32_t version, const std::vector<ContainerImage>& images);

// A gump payload: width and height, then the gumpart.mul bytes.
Bytes GumpPayload(uint32_t width, uint32_t height, const Bytes& gumpData);
