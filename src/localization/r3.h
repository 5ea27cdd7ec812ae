/*
 * Gives every localization key a C++ name, so a misspelt key fails to compile instead of failing
 * at lookup. A text key is a LumoString that holds just the key and fetches the text when
 * converted; an audio or sprite key is a function that asks LumoLocalization when called. Each
 * group also carries its keys as a Names list. Nothing ties that list to the members, so adding,
 * renaming or removing a key means editing both.
 */
#pragma once

#include <string>

#include "localization/lumo_string.h"

namespace VantorEngine::Localization {

// The game's localization keys: one member per key, and each kind's keys as one
// comma-separated list, in table order.
struct R3 {
    struct strings {
        // The compiler joins these literals into one string, so each piece except the last must
        // end with its own comma: without the one after BtnFacebook, the list would hold a single
        // key "BtnFacebookBtnMore". There are no spaces around the commas, so a plain split yields
        // the exact keys.
        static constexpr const char* Names =
            "AppName,NoticeTitle,Notice01,Notice02,Notice03,Notice04,TxtSettings,BtnFacebook,"
            "BtnMore,BtnShare,TxtMusic,TxtSound,TxtThemes,BtnRestart,BtnHome,Mode01,Mode02,"
            "Mode03,Mode04,BtnOk,TxtBomb,TxtBombIntro,TxtWelcome,BtnStartTutorials,"
            "TxtIntro02,TxtIntro03,BtnPlay,BtnRetry,TxtBestNum,TxtWarning,TxtQuitGame,"
            "TxtGameWillBeOver,TxtPlusModeTitle,TxtPlusModeIntro,TxtRate,TxtRateDetail,"
            "BtnNextTime,TxtTimeMode,TxtTimeModeIntro1,TxtTimeModeIntro2,TxtTimeModeIntro3,"
            "TipsTimeOut,TipsBombOver,TipsNoPlace,TxtHelp01,TxtHelp02,TxtHelp03,TxtHelp04,"
            "TxtHelp05,TxtGameOver,BtnSkip,BtnClose,BtnLater,TxtHexIntro01,TxtHexIntro02,"
            "TxtDelete,TxtClear,TxtOpenLink,BtnDownload,TxtMoregame,ShareMsg";
        // The literal is what gets looked up, not the member's name, and the compiler does not
        // compare the two. Being inline, each member is one object for the whole program and needs
        // no definition in a .cpp file. It holds a std::string built during static initialization,
        // so the initializer of a global in another source file must not count on it being ready.
        static inline const LumoString AppName{"AppName"};
        static inline const LumoString NoticeTitle{"NoticeTitle"};
        static inline const LumoString Notice01{"Notice01"};
        static inline const LumoString Notice02{"Notice02"};
        static inline const LumoString Notice03{"Notice03"};
        static inline const LumoString Notice04{"Notice04"};
        static inline const LumoString TxtSettings{"TxtSettings"};
        static inline const LumoString BtnFacebook{"BtnFacebook"};
        static inline const LumoString BtnMore{"BtnMore"};
        static inline const LumoString BtnShare{"BtnShare"};
        static inline const LumoString TxtMusic{"TxtMusic"};
        static inline const LumoString TxtSound{"TxtSound"};
        static inline const LumoString TxtThemes{"TxtThemes"};
        static inline const LumoString BtnRestart{"BtnRestart"};
        static inline const LumoString BtnHome{"BtnHome"};
        static inline const LumoString Mode01{"Mode01"};
        static inline const LumoString Mode02{"Mode02"};
        static inline const LumoString Mode03{"Mode03"};
        static inline const LumoString Mode04{"Mode04"};
        static inline const LumoString BtnOk{"BtnOk"};
        static inline const LumoString TxtBomb{"TxtBomb"};
        static inline const LumoString TxtBombIntro{"TxtBombIntro"};
        static inline const LumoString TxtWelcome{"TxtWelcome"};
        static inline const LumoString BtnStartTutorials{"BtnStartTutorials"};
        // This numbering starts at 02, and Names has no TxtIntro01 either, so code that builds
        // these keys by counting cannot begin at 1.
        static inline const LumoString TxtIntro02{"TxtIntro02"};
        static inline const LumoString TxtIntro03{"TxtIntro03"};
        static inline const LumoString BtnPlay{"BtnPlay"};
        static inline const LumoString BtnRetry{"BtnRetry"};
        static inline const LumoString TxtBestNum{"TxtBestNum"};
        static inline const LumoString TxtWarning{"TxtWarning"};
        static inline const LumoString TxtQuitGame{"TxtQuitGame"};
        static inline const LumoString TxtGameWillBeOver{"TxtGameWillBeOver"};
        static inline const LumoString TxtPlusModeTitle{"TxtPlusModeTitle"};
        static inline const LumoString TxtPlusModeIntro{"TxtPlusModeIntro"};
        static inline const LumoString TxtRate{"TxtRate"};
        static inline const LumoString TxtRateDetail{"TxtRateDetail"};
        static inline const LumoString BtnNextTime{"BtnNextTime"};
        static inline const LumoString TxtTimeMode{"TxtTimeMode"};
        // These three end in a single digit, unlike TxtHelp01 or TxtHexIntro01, so a generated key
        // must not be padded with a zero.
        static inline const LumoString TxtTimeModeIntro1{"TxtTimeModeIntro1"};
        static inline const LumoString TxtTimeModeIntro2{"TxtTimeModeIntro2"};
        static inline const LumoString TxtTimeModeIntro3{"TxtTimeModeIntro3"};
        static inline const LumoString TipsTimeOut{"TipsTimeOut"};
        static inline const LumoString TipsBombOver{"TipsBombOver"};
        static inline const LumoString TipsNoPlace{"TipsNoPlace"};
        static inline const LumoString TxtHelp01{"TxtHelp01"};
        static inline const LumoString TxtHelp02{"TxtHelp02"};
        static inline const LumoString TxtHelp03{"TxtHelp03"};
        static inline const LumoString TxtHelp04{"TxtHelp04"};
        static inline const LumoString TxtHelp05{"TxtHelp05"};
        static inline const LumoString TxtGameOver{"TxtGameOver"};
        static inline const LumoString BtnSkip{"BtnSkip"};
        static inline const LumoString BtnClose{"BtnClose"};
        static inline const LumoString BtnLater{"BtnLater"};
        static inline const LumoString TxtHexIntro01{"TxtHexIntro01"};
        static inline const LumoString TxtHexIntro02{"TxtHexIntro02"};
        static inline const LumoString TxtDelete{"TxtDelete"};
        static inline const LumoString TxtClear{"TxtClear"};
        static inline const LumoString TxtOpenLink{"TxtOpenLink"};
        static inline const LumoString BtnDownload{"BtnDownload"};
        static inline const LumoString TxtMoregame{"TxtMoregame"};
        static inline const LumoString ShareMsg{"ShareMsg"};
    };
    // Functions rather than LumoString members, because a LumoString converts through the text
    // lookup while a clip has to come from GetAudio. A new clip needs its name in Names, a
    // declaration here and a definition in r3.cpp.
    struct audios {
        static constexpr const char* Names = "Hello";
        // The current language's "Hello" clip ("" when it has none).
        static std::string Hello();
    };
    struct sprites {
        static constexpr const char* Names = "LocalizedSprite";
        // The current language's "LocalizedSprite" sprite ("" when it has none).
        static std::string LocalizedSprite();
    };
};

}  // namespace VantorEngine::Localization
