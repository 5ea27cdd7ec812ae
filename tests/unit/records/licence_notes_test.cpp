#include "records/licence_notes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "records/about_screen.h"
#include "support/game_fixture.h"

namespace Norvane::Kestrune {
namespace {

constexpr const char* kCopyright =
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: Example\n"
    "\n"
    "Files: *.svg\n"
    " fonts/*\n"
    "Copyright: 2012 Someone\n"
    "License: OFL-1.1\n"
    "\n"
    "Files: *\n"
    "Copyright: 2012 Someone\n"
    "License: Expat\n"
    " Permission is hereby granted...\n"
    "\n"
    "Files: debian/*\n"
    "License: GPL-3+\n";

TEST(PackageLicence, TheStanzaOfThePatternGivesItsLicenceLine) {
    struct Case {
        const char* pattern;
        std::optional<std::string> want;
    };
    const Case cases[] = {{"*", "Expat"},
                          {"fonts/*", "OFL-1.1"},
                          {"*.svg", "OFL-1.1"},
                          {"debian/*", "GPL-3+"},
                          {"docs/*", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(packageLicence(kCopyright, c.pattern), c.want) << c.pattern;
}

TEST(PackageLicence, FreeFormTextsAndOddBytesGiveNothingOrPlainText) {
    EXPECT_EQ(packageLicence("This is the Debian package of a library.\nLicense: LGPL\n"),
              std::nullopt);
    EXPECT_EQ(packageLicence(""), std::nullopt);
    EXPECT_EQ(packageLicence("Format: x\r\nFiles: *\r\nLicense: MIT\r\n"), "MIT");
    // The B stands in its own literal because it is a hex digit and would otherwise be read as
    // part of the \xff escape. The bytes 0x01 and 0xff must vanish, leaving ABC, and the 200
    // letters C test the length limit.
    const std::string odd =
        std::string("Format: x\nFiles: *\nLicense: A\x01\xff") + "B" + std::string(200, 'C') + "\n";
    const auto licence = packageLicence(odd);
    ASSERT_TRUE(licence);
    EXPECT_EQ(licence->substr(0, 3), "ABC");
    EXPECT_LE(licence->size(), kMaxLicenceChars);
    EXPECT_EQ(packageLicence("Format: x\nFiles: *\n"), std::nullopt) << "no licence line";
}

TEST(InstalledPackages, ReadsOnlyRealPackageNamesBelowTheDocumentRoot) {
    testing_support::TempDir root;
    std::filesystem::create_directories(root.path / "libfoo1");
    std::ofstream(root.path / "libfoo1" / "copyright") << kCopyright;
    std::filesystem::create_directories(root.path / "plain");
    std::ofstream(root.path / "plain" / "copyright") << "Free-form notice\n";
    std::ofstream(root.path / "secret") << "Format: x\nFiles: *\nLicense: leaked\n";
    // Five packages are asked for and two come back, in the order of the request. A missing
    // package, a name with path parts and a name with capitals are left out without an error.
    const auto found = installedPackages({{"Foo", "libfoo1", "fonts/*"},
                                          {"Plain", "plain"},
                                          {"Missing", "libmissing0"},
                                          {"Escape", "../secret"},
                                          {"Upper", "LibFoo1"}},
                                         root.path);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "Foo");
    EXPECT_EQ(found[0].licence, "OFL-1.1");
    // Without a licence line to quote, the entry carries the path of the notice instead, so the
    // reader can still find it.
    EXPECT_EQ(found[1].licence, (root.path / "plain" / "copyright").string())
        << "a free-form notice is pointed to";
}

}  // namespace
}  // namespace Norvane::Kestrune
