// Screen translation: one language dispatcher switches every translator bound to it; a translator
// on a form holds, per language, the texts of its components' properties and a string table, and
// applies them when the language changes. The grid localizer loads the grid pack's own texts from
// an INI file (a missing file leaves it inactive).
#pragma once
#include <string>
#include <vector>

#include "platform/base/Classes.h"

namespace vorna {

class TsiLang;

class TsiLangDispatcher : public TComponent {
    VORNA_CLASS(TsiLangDispatcher, TComponent)
public:
    explicit TsiLangDispatcher(TComponent* owner = nullptr);
    ~TsiLangDispatcher() override;
    std::vector<std::string> LangNames{"Portuguese", "Spanish", "English"};
    int NumOfLanguages() const { return static_cast<int>(LangNames.size()); }
    // 1-based; a number outside 1..NumOfLanguages keeps the current language.
    int ActiveLanguage() const { return active_; }
    void SetActiveLanguage(int language);
    TNotifyEvent OnChangeLanguage;

    void Notification(TComponent* c, TOperation op) override;

private:
    friend class TsiLang;
    std::vector<TsiLang*> langs_;
    int active_ = 1;
};

class TsiLang : public TComponent {
    VORNA_CLASS(TsiLang, TComponent)
public:
    explicit TsiLang(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TsiLang() override;
    std::vector<std::string> LangNames{"Portuguese", "Spanish", "English"};

    TsiLangDispatcher* Dispatcher() const { return dispatcher_; }
    // Binds to a dispatcher and takes its language at once.
    void SetDispatcher(TsiLangDispatcher* d);
    int ActiveLanguage() const { return active_; }
    void SetActiveLanguage(int language);

    // The texts of a property of a component of the owner (an empty name is the owner itself),
    // one per language in order.
    void AddTranslation(const std::string& component, const std::string& property,
                        std::vector<std::string> texts);
    // A string of the translator's table, one text per language.
    void AddString(const std::string& key, std::vector<std::string> texts);
    // The key's text in the active language; the first language's when that one is empty.
    std::string GetText(const std::string& key) const;
    std::string GetTextOrDefault(const std::string& key) const { return GetText(key); }
    // Sets every translated property in the active language.
    void Apply();

    void Notification(TComponent* c, TOperation op) override;

private:
    struct Entry {
        std::string component, property;
        std::vector<std::string> texts;
    };
    struct StringEntry {
        std::string key;
        std::vector<std::string> texts;
    };
    std::string Pick(const std::vector<std::string>& texts) const;
    std::vector<Entry> entries_;
    std::vector<StringEntry> strings_;
    TsiLangDispatcher* dispatcher_ = nullptr;
    int active_ = 1;
};

// The grid pack's localizer: each INI section is a language, its keys the pack's text names.
class TcxLocalizer : public TComponent {
    VORNA_CLASS(TcxLocalizer, TComponent)
public:
    using TComponent::TComponent;
    std::string FileName;
    bool Active() const { return active_; }
    void SetActive(bool a) { active_ = a && !sections_.empty(); }
    // Loads FileName; false (and nothing loaded) when the file does not exist.
    bool LoadFromFile();
    std::vector<std::string> Languages() const;
    int LanguageIndex() const { return languageIndex_; }
    void SetLanguageIndex(int i);
    // The text of the current language while active, else the pack's own text.
    std::string Translate(const std::string& name, const std::string& ownText) const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    std::vector<Section> sections_;
    int languageIndex_ = -1;
    bool active_ = false;
};

}  // namespace vorna
