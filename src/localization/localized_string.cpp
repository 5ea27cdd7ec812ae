/*
 * Binds a key, with optional placeholder values, to the text widget on the same node. Starting a
 * component finds the widget, brings up the catalogue and registers the component; after that each
 * successful change of language rewrites its text through the registry. New placeholder values
 * take a shorter path and rewrite this one text directly.
 */
#include "localization/localized_string.h"

#include <algorithm>

#include "localization/debug_log.h"
#include "localization/lumo_localization.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/time/routine.h"
#include "platform/ui/text.h"

namespace VantorEngine::Localization {

std::vector<platform::Handle<LocalizedString>> LocalizedString::LocalizedStrings;

namespace {

// IsInitialized loads nothing, so polling it does not create a catalogue. The handle comes back
// empty if the component was destroyed meanwhile.
platform::Routine refreshWhenInitialized(platform::Handle<LocalizedString> self) {
    co_await platform::WaitUntil{[] { return LumoLocalization::IsInitialized(); }};
    if (LocalizedString* s = self.get()) s->_OnLanguageChanged();
}

}  // namespace

void LocalizedString::readFields(const platform::TemplateFields& f) {
    key = f.getString("key", key);
    // The present type is the default, so a template without this field leaves it alone.
    const int t = f.getInt("widgetType", static_cast<int>(type));
    if (t == 0 || t == 1)
        type = static_cast<TextComponentType>(t);
    else
        f.complain("widgetType", "expected 0 (UI text) or 1 (text mesh)");
}

void LocalizedString::start() {
    if (type == TextComponentType::UIText) {
        label = platform::Handle<platform::Text>(node().getComponent<platform::Text>());
        if (!label) {
            Debug::LogError("LocalizedString '" + key + "' at " + node().path() +
                            ": the node has no UI text widget (Text)");
            // Returning here keeps a component without a widget out of the registry, so language
            // changes pass it by.
            return;
        }
    } else {
        Debug::LogError("LocalizedString '" + key + "' at " + node().path() +
                        ": the node has no text mesh");
        return;
    }
    if (LumoLocalization::LoadIfNotInScene())
        startRoutine(refreshWhenInitialized(platform::Handle<LocalizedString>(this)));
    platform::Handle<LocalizedString> self(this);
    // Entries of destroyed widgets go first, so the registry stays as long as the live screens.
    LocalizedStrings.erase(std::remove_if(LocalizedStrings.begin(), LocalizedStrings.end(),
                                          [](const auto& h) { return !h; }),
                           LocalizedStrings.end());
    // A component that is started again keeps its one entry and is refreshed once per change.
    if (std::find(LocalizedStrings.begin(), LocalizedStrings.end(), self) == LocalizedStrings.end())
        LocalizedStrings.push_back(self);
}

void LocalizedString::OnLanguageChanged() {
    // A refresh may start more components; they are refreshed when they start.
    const auto registered = LocalizedStrings;
    // The copied handles can still go empty during the walk if a refresh destroys another
    // component, hence the check on each.
    for (auto& handle : registered)
        if (LocalizedString* s = handle.get()) s->_OnLanguageChanged();
}

void LocalizedString::_OnLanguageChanged() {
    // Without arguments the text is shown unformatted, so "Best: {0}" keeps its braces; with the
    // single argument "120" it becomes "Best: 120". A key the language lacks blanks the widget.
    if (platform::Text* text = label.get())
        text->setText(arguments.empty() ? LumoLocalization::GetValueOf(key)
                                        : LumoLocalization::GetFormatedValueOf(key, arguments));
}

void LocalizedString::setArguments(std::vector<std::string> values) {
    arguments = std::move(values);
    // Before it has started, the text is still this node's own.
    if (!label) label = platform::Handle<platform::Text>(node().getComponent<platform::Text>());
    // This may run before start(), and the lookup then brings up the catalogue itself. Without a
    // text widget it does nothing, but the values stay stored.
    _OnLanguageChanged();
}

}  // namespace VantorEngine::Localization
