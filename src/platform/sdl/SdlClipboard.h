#pragma once
#include "platform/clipboard/Clipboard.h"

namespace qt {

// The desktop's clipboard through SDL (the window must be open).
class SdlClipboard : public Clipboard {
 public:
  std::string Copy(const std::string& text) override;
  std::string Paste() const override;
};

}  // namespace qt
