#pragma once

#include <string>

namespace Norvane::Plus {

// One promoted app of the cross-promotion list.
class AppInfo {
  public:
    std::string id;
    std::string name;
    std::string icon;     // the icon's sprite among the packaged resources
    std::string iaddres;  // the app's page in the other platform's store (kept, not used)
    std::string aaddres;  // the store page that opens, with the campaign tag
    bool IsValid() const { return !aaddres.empty(); }
};

// The campaign tag every promoted store link carries.
inline constexpr const char* kPromotionTag = "utm_source=rp_kestrune";

// `address` with the query parameter `tag` ("name=value") added: after "?" when the address has
// no query yet, after "&" when it has one, and before any "#fragment", so the link stays well
// formed either way. An empty address stays empty.
std::string withQueryParameter(const std::string& address, const std::string& tag);

}  // namespace Norvane::Plus
