/*
 * Checks a table of addresses against isOpenableWebAddress, printing the address whose verdict
 * differs.
 */
#include <gtest/gtest.h>

#include "platform/services/app_services.h"

namespace {

TEST(WebAddress, OnlyHttpAddressesWithAHostAndPlainCharactersOpen) {
    // A user name or a port does not count as a host, and the scheme must be in lower case. Even
    // an ordinary accented letter is refused, not only the direction marks. One literal is split
    // after \xA6 because the "e" of "example" would otherwise be read as another hex digit.
    const std::pair<std::string, bool> cases[] = {
        {"https://flathub.org/apps/org.example.Game", true},
        {"http://example.org", true},
        {"https://example.org:8080/x?y=1#z", true},
        {"https://user@example.org/", true},
        {"http://", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"https://?q=1", false},
        {"https://#frag", false},
        {"https://user@/x", false},
        {"https://:443/x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS://example.org", false},
        {"https://exa mple.org", false},
        {"https://example.org/\t", false},
        // Right-to-left and left-to-right overrides and isolates hide where a link goes.
        {"https://example.org/\xE2\x80\xAEgpj.exe", false},
        {"https://\xE2\x81\xA6"
         "example.org",
         false},
        {"https://example.org/caf\xC3\xA9", false},
    };
    for (const auto& [url, openable] : cases)
        EXPECT_EQ(platform::isOpenableWebAddress(url), openable) << url;
}

}  // namespace
