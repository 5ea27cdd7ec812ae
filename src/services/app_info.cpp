#include "services/app_info.h"

namespace Norvane::Plus {

std::string withQueryParameter(const std::string& address, const std::string& tag) {
    if (address.empty()) return "";  // no link stays no link (and the app is skipped)
    const size_t hash = address.find('#');
    const std::string head = address.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? "" : address.substr(hash);
    std::string joined = head;
    if (head.find('?') == std::string::npos)
        joined += '?';
    else if (head.back() != '?' && head.back() != '&')
        joined += '&';
    return joined + tag + fragment;
}

}  // namespace Norvane::Plus
