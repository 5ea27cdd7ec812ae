/*
 * Builds up a deal code in typed_ from the keypad, the keyboard or the clipboard, and starts the
 * game it names. Keypad taps arrive by name in callHandler and pass a short gate, while update
 * polls the keyboard without it; both end in the same type, erase, paste and play. Each edit
 * redraws through show, which takes its text from typed_ and its message from refused_.
 */
#include "shell/deal_entry_screen.h"

#include "appearance/sound_settings.h"
#include "board/deal_code.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/input/keys.h"
#include "platform/scene/node.h"
#include "platform/services/clipboard.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/text.h"
#include "play/game_launch.h"
#include "play/localized_text.h"

namespace Norvane::Kestrune {

namespace {

// Keys are tapped in quick runs: the gate holds only long enough to drop a bounce.
constexpr float kKeyGateSec = 0.08f;

bool keyGateOpen() {
    return InputManager::instance && InputManager::instance->canInput(kKeyGateSec, true);
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void DealEntryScreen::readFields(const platform::TemplateFields& f) {
    f.reference("txtCode", txtCode, platform::PathFrom::TemplateRoot);
    f.reference("txtMessage", txtMessage, platform::PathFrom::TemplateRoot);
    f.reference("btnPaste", btnPaste, platform::PathFrom::TemplateRoot);
}

void DealEntryScreen::start() {
    if (GameController* gc = GameController::instance.get()) gc->PushWindow(&node());
    // Where nothing can read the clipboard, there is no paste to offer.
    if (platform::Node* paste = btnPaste.get()) paste->setActive(bool(platform::clipboardReader()));
    show();
}

// Several keys may go down in one frame: characters are added first and return comes last, so play
// sees what was typed in that same frame.
void DealEntryScreen::update(float) {
    auto& keys = platform::Engine::get().keys();
    for (char c : kDealAlphabet)
        if (keys.wentDown(std::string("type:") + c)) type(c);
    if (keys.wentDown("backspace")) erase();
    if (keys.wentDown("paste")) paste();
    if (keys.wentDown("return")) play();
}

bool DealEntryScreen::callHandler(std::string_view name) {
    constexpr std::string_view kKey = "OnDealKey_";
    // A keypad name is the prefix plus exactly one character, and that last character is what gets
    // typed.
    if (name.substr(0, kKey.size()) == kKey && name.size() == kKey.size() + 1) {
        if (!keyGateOpen()) return true;
        SoundSettings::PlayButtonClickSound();
        type(name.back());
        return true;
    }
    // Names are checked before the gate, so an unknown one returns false without a click or a call
    // to canInput. A known one returns true even when the gate drops it.
    const bool known = name == "OnDealBackspacePressed" || name == "OnDealPastePressed" ||
                       name == "OnDealPlayPressed" || name == "OnCloseButtonPressed";
    if (!known) return false;
    if (!keyGateOpen()) return true;
    SoundSettings::PlayButtonClickSound();
    if (name == "OnDealBackspacePressed") erase();
    if (name == "OnDealPastePressed") paste();
    if (name == "OnDealPlayPressed") play();
    if (name == "OnCloseButtonPressed") close();
    return true;
}

// A character outside the alphabet changes nothing, not even the message. One typed after the code
// is full is not added, but still clears the refusal.
void DealEntryScreen::type(char c) {
    c = upper(c);
    if (kDealAlphabet.find(c) == std::string_view::npos) return;
    if (typed_.size() < static_cast<size_t>(kDealCodeLength)) typed_ += c;
    refused_ = false;
    show();
}

void DealEntryScreen::erase() {
    if (!typed_.empty()) typed_.pop_back();
    refused_ = false;
    show();
}

// Replaces what was typed even when the clipboard gives nothing; typed_ is then empty and the
// refusal is shown.
void DealEntryScreen::paste() {
    const auto& reader = platform::clipboardReader();
    const std::optional<std::string> text = reader ? reader() : std::nullopt;
    typed_.clear();
    // A pasted link or line may carry more than the code: its last word that reads is taken.
    std::string word, found;
    std::string why;
    // Ends the current word. A later word that parses overwrites an earlier one, and a word that
    // does not leaves found as it was.
    auto take = [&] {
        if (parseDealCode(word, why)) found = word;
        word.clear();
    };
    for (char c : text.value_or("")) {
        if (c == '=' || c == '/' || c == ' ' || c == '\n' || c == '&' || c == '?' || c == ':')
            take();
        else
            word += c;
    }
    // The last word has no separator after it, so it is taken here: "deal=CODE" gives "deal" in
    // the loop and "CODE" now.
    take();
    // Brings the word to the form type() produces: upper case, without characters outside the
    // alphabet.
    for (char c : found)
        if (kDealAlphabet.find(upper(c)) != std::string_view::npos) typed_ += upper(c);
    refused_ = found.empty();
    show();
}

// A refused code stays in typed_ so that the player can correct it; the next accepted key or an
// erase clears the message.
void DealEntryScreen::play() {
    std::string why;
    const std::optional<Deal> deal = parseDealCode(typed_, why);
    if (!deal) {
        platform::logInfo("Play a deal: '" + typed_ + "' refused: " + why);
        refused_ = true;
        show();
        return;
    }
    playDeal(*deal);
}

void DealEntryScreen::close() {
    if (GameController* gc = GameController::instance.get()) gc->OnBackButtonPressed();
}

// The space in the middle and the '_' for open places exist only on screen, never in typed_. With
// a length of 8, three typed characters would be followed by '_', a space and "____".
void DealEntryScreen::show() {
    if (platform::Text* code = txtCode.get()) {
        std::string shown;
        for (int i = 0; i < kDealCodeLength; ++i) {
            if (i == kDealCodeLength / 2) shown += ' ';
            shown += i < static_cast<int>(typed_.size()) ? typed_[static_cast<size_t>(i)] : '_';
        }
        code->setText(shown);
    }
    if (platform::Text* message = txtMessage.get())
        message->setText(refused_ ? localizedText("TxtDealBad") : localizedText("TxtDealEnter"));
}

}  // namespace Norvane::Kestrune
