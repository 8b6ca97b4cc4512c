// SPDX-License-Identifier: GPL-3.0-or-later
// The boot loader's side of the line is outside input: whatever arrives, cut into any chunks,
// the loader must never read outside its image, must frame every block it sends correctly and
// must keep every detector's buffer under its limit. Occasionally a shorter image is read in
// mid-transfer, as "Abrir" may do while the port stays open.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "loader/loader_link.h"
#include "loader/loader_protocol.h"

namespace {

class TCheckingLink : public loader::TLoaderLink {
public:
  bool Write(const std::vector<uint8_t> &bytes) override {
    writes.push_back(bytes);
    return true;
  }
  void SetReady(bool) override {}
  void SetTransferring(bool) override {}
  void SetDone(bool) override {}
  void SetProgress(double percent) override {
    if (percent < 0 || percent > 100)
      std::abort();
  }
  void SetBarColour(loader::TBarColour) override {}
  void ShowTarget(const std::string &) override {}
  void ShowMessage(const z48::TText &) override {}
  void StartCloseDelay() override {}
  void PauseAfterSizeNote() override {}
  std::vector<std::vector<uint8_t>> writes;
};

// A block goes out as count, data, checksum; with an empty block the data write is left out.
// The start command "A" is one byte too, but a count of 65 is followed by 65 data bytes.
void CheckBlocks(const std::vector<std::vector<uint8_t>> &writes) {
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const auto &w = writes[i];
    if (w.size() == 2 && w[0] == 200)
      continue; // size note
    if (w.size() != 1)
      std::abort();
    if (w[0] == 'A' && !(i + 1 < writes.size() && writes[i + 1].size() == 'A'))
      continue; // start command
    const unsigned count = w[0];
    if (count > 128)
      std::abort();
    if (count == 0) {
      if (i + 1 >= writes.size() || writes[i + 1] != std::vector<uint8_t>{0})
        std::abort();
      ++i;
      continue;
    }
    if (i + 2 >= writes.size() || writes[i + 1].size() != count || writes[i + 2].size() != 1)
      std::abort();
    unsigned sum = count;
    for (uint8_t b : writes[i + 1])
      sum += b;
    if (static_cast<uint8_t>(sum) != writes[i + 2][0])
      std::abort();
    i += 2;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 3)
    return 0;
  const std::size_t imageSize = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % 1500;
  std::vector<uint8_t> image(imageSize);
  for (std::size_t i = 0; i < imageSize; ++i)
    image[i] = static_cast<uint8_t>(i * 31 + 7);
  const std::string name = "M128   ";
  if (imageSize >= 8)
    std::copy(name.begin(), name.end(), image.end() - 8);

  TCheckingLink link;
  loader::TLoaderProtocol protocol(link);
  protocol.SetImage(image);
  protocol.DetermineImageProcessorName();
  protocol.ConnectionStart();

  // Byte 2 sets the chunk length; a chunk starting with 0xFF swaps in a shorter image.
  const std::size_t chunk = data[2] % 16 + 1;
  for (std::size_t at = 3; at < size; at += chunk) {
    const std::size_t n = std::min(chunk, size - at);
    if (data[at] == 0xFF && n > 1) {
      image.resize(image.size() / 2);
      protocol.SetImage(image);
      continue;
    }
    protocol.Feed(std::string(reinterpret_cast<const char *>(data + at), n));
    for (const auto *d : {&protocol.inicio, &protocol.meio, &protocol.fim, &protocol.erro})
      if (d->Buffer().size() >= loader::TPacketDetector::MaxBufferSize)
        std::abort();
  }
  CheckBlocks(link.writes);
  return 0;
}
