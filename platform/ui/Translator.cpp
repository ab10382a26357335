/*
 * Switches the texts of a screen between languages. A change at the dispatcher goes to each bound
 * translator, which stores the number and writes the chosen texts into its owner's controls and
 * menu items. Dispatcher and translator point at each other, so SetDispatcher and the removal
 * notifications must keep both sides in step. The localizer works apart from them, answering name
 * lookups from sections read from an INI file.
 */
#include "platform/ui/Translator.h"

#include <algorithm>
#include <filesystem>

#include "platform/base/IniFiles.h"
#include "platform/base/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

namespace vorna {

// ---------------------------------------------------------------- dispatcher

TsiLangDispatcher::TsiLangDispatcher(TComponent* owner) : TComponent(owner) {}

TsiLangDispatcher::~TsiLangDispatcher() {
    // Walks a copy because SetDispatcher(nullptr) erases the translator from langs_ during the
    // loop.
    for (TsiLang* l : std::vector<TsiLang*>(langs_)) l->SetDispatcher(nullptr);
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    if (language < 1 || language > NumOfLanguages() || language == active_) return;
    active_ = language;
    for (TsiLang* l : std::vector<TsiLang*>(langs_)) l->SetActiveLanguage(language);
    // Raised after the translators have switched, so a handler already finds the new texts in
    // place.
    DispatchEvent(this, [this] { if (OnChangeLanguage) OnChangeLanguage(this); });
}

void TsiLangDispatcher::Notification(TComponent* c, TOperation op) {
    if (op == TOperation::opRemove) langs_.erase(std::remove(langs_.begin(), langs_.end(), c), langs_.end());
}

// ---------------------------------------------------------------- translator

TsiLang::~TsiLang() { SetDispatcher(nullptr); }

void TsiLang::SetDispatcher(TsiLangDispatcher* d) {
    if (d == dispatcher_) return;
    if (dispatcher_) {
        auto& v = dispatcher_->langs_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        RemoveFreeNotification(dispatcher_);
    }
    dispatcher_ = d;
    if (d) {
        d->langs_.push_back(this);
        FreeNotification(d);
        // Applies the texts at once; a language number beyond this translator's own LangNames
        // leaves its current one.
        SetActiveLanguage(d->ActiveLanguage());
    }
}

void TsiLang::Notification(TComponent* c, TOperation op) {
    if (op == TOperation::opRemove && c == dispatcher_) dispatcher_ = nullptr;
}

void TsiLang::SetActiveLanguage(int language) {
    // Setting the same language again is not skipped, unlike in the dispatcher, so it writes the
    // texts anew.
    if (language < 1 || language > static_cast<int>(LangNames.size())) return;
    active_ = language;
    Apply();
}

void TsiLang::AddTranslation(const std::string& component, const std::string& property,
                             std::vector<std::string> texts) {
    entries_.push_back({component, property, std::move(texts)});
}

void TsiLang::AddString(const std::string& key, std::vector<std::string> texts) {
    for (StringEntry& e : strings_)
        if (SameText(e.key, key)) { e.texts = std::move(texts); return; }
    strings_.push_back({key, std::move(texts)});
}

std::string TsiLang::Pick(const std::vector<std::string>& texts) const {
    // Languages count from 1, texts from 0. With language 3 and only two texts, i is 2, out of
    // range, and the first text is returned.
    size_t i = static_cast<size_t>(active_ - 1);
    if (i < texts.size() && !texts[i].empty()) return texts[i];
    return texts.empty() ? "" : texts.front();
}

std::string TsiLang::GetText(const std::string& key) const {
    for (const StringEntry& e : strings_)
        if (SameText(e.key, key)) return Pick(e.texts);
    return "";
}

void TsiLang::Apply() {
    TComponent* owner = Owner();
    if (!owner) return;
    for (const Entry& e : entries_) {
        // An unknown name gives a null c; both casts below then yield null and the entry is
        // skipped.
        TComponent* c = e.component.empty() ? owner : owner->FindComponent(e.component);
        std::string text = Pick(e.texts);
        if (auto* ctl = dynamic_cast<TControl*>(c)) ctl->SetProperty(e.property, text);
        else if (auto* m = dynamic_cast<TMenuItem*>(c)) {
            if (SameText(e.property, "Caption")) m->Caption = text;
            else if (SameText(e.property, "Hint")) m->Hint = text;
        }
    }
}

// ---------------------------------------------------------------- grid localizer

bool TcxLocalizer::LoadFromFile() {
    // With ec the file check reports errors as false instead of throwing; a failed load leaves
    // earlier sections and state as they were.
    std::error_code ec;
    if (FileName.empty() || !std::filesystem::is_regular_file(FileName, ec)) return false;
    bool wasActive = active_;
    active_ = false;
    TMemIniFile ini(FileName);
    sections_.clear();
    for (const std::string& name : ini.Sections()) {
        Section s{name, {}};
        for (const std::string& k : ini.Keys(name)) s.texts.emplace_back(k, ini.ReadString(name, k, ""));
        sections_.push_back(std::move(s));
    }
    languageIndex_ = sections_.empty() ? -1 : 0;
    // Loading does not activate by itself: it only keeps an active localizer active, provided the
    // file had sections.
    active_ = wasActive && !sections_.empty();
    return true;
}

std::vector<std::string> TcxLocalizer::Languages() const {
    std::vector<std::string> out;
    for (const Section& s : sections_) out.push_back(s.name);
    return out;
}

void TcxLocalizer::SetLanguageIndex(int i) {
    languageIndex_ = i >= 0 && i < static_cast<int>(sections_.size()) ? i : -1;
}

std::string TcxLocalizer::Translate(const std::string& name, const std::string& ownText) const {
    if (!active_ || languageIndex_ < 0) return ownText;
    for (const auto& [k, v] : sections_[languageIndex_].texts)
        if (SameText(k, name)) return v;
    return ownText;
}

}  // namespace vorna
