/*
 * Checks how a change of language reaches the texts of a form. A dispatcher holds the language
 * number, and each translator bound to it writes the texts of that language into the captions and
 * hints of its form's components, both when it is bound and at each later switch. Translator and
 * dispatcher may be destroyed in either order. The last test covers the grid localizer, which
 * works apart from them: it reads its languages from an ini file and has to be loaded before it
 * can be active.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translator.h"

using namespace vorna;

namespace {

// The form owns the button, the menu item and the translator. The dispatcher is declared before
// the form and so outlives it. Texts are listed in language order, 1 to 3, and the dispatcher is
// bound last, when they are all registered.
struct TranslatedForm {
    TsiLangDispatcher dispatcher{nullptr};
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TButton* sair = CreateComponent<TButton>(form.get(), "B_Sair", form.get());
    TMenuItem* novo = CreateComponent<TMenuItem>(form.get(), "Novo1");
    TsiLang* lang = CreateComponent<TsiLang>(form.get(), "siLang_F_DetailGrid5");
    TranslatedForm() {
        sair->SetCaption("&Sair");
        lang->AddTranslation("B_Sair", "Caption", {"&Sair", "&Salir", "&Exit"});
        lang->AddTranslation("B_Sair", "Hint", {"Fechar a janela", "Cerrar", "Close the window"});
        lang->AddTranslation("Novo1", "Caption", {"&Novo", "&Nuevo", "&New"});
        lang->AddTranslation("", "Caption", {"Cadastro", "Registro", "Record"});
        lang->AddString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
        lang->SetDispatcher(&dispatcher);
    }
};

TEST(Translator, SwitchingTheDispatcherChangesEveryTranslatedText) {
    TranslatedForm t;
    EXPECT_EQ(t.form->Caption(), "Cadastro");
    t.dispatcher.SetActiveLanguage(3);
    EXPECT_EQ(t.sair->Caption(), "&Exit");
    EXPECT_EQ(t.sair->Hint, "Close the window");
    EXPECT_EQ(t.novo->Caption, "&New");
    // Stored as IDS_0 and asked for in lower case: the key's case does not matter.
    EXPECT_EQ(t.lang->GetText("ids_0"), "Do you delete record?");
    t.dispatcher.SetActiveLanguage(1);
    EXPECT_EQ(t.sair->Caption(), "&Sair");
    EXPECT_EQ(t.form->Caption(), "Cadastro");
    EXPECT_EQ(t.lang->GetText("IDS_0"), "Deseja excluir registro?");
}

TEST(Translator, ALanguageOutsideOneToThreeKeepsTheCurrentOne) {
    TranslatedForm t;
    t.dispatcher.SetActiveLanguage(2);
    // Starts from 2 and not from 1, so falling back to the first language would be noticed as
    // well.
    for (int bad : {0, 4, -1}) {
        t.dispatcher.SetActiveLanguage(bad);
        EXPECT_EQ(t.dispatcher.ActiveLanguage(), 2);
        EXPECT_EQ(t.sair->Caption(), "&Salir");
    }
}

TEST(Translator, ATranslatorBoundLaterTakesTheLanguageAndEitherMayGoFirst) {
    auto dispatcher = std::make_unique<TsiLangDispatcher>(nullptr);
    dispatcher->SetActiveLanguage(3);
    {
        TForm form(nullptr);
        auto* b = CreateComponent<TButton>(&form, "B", &form);
        auto* l = CreateComponent<TsiLang>(&form, "L");
        l->AddTranslation("B", "Caption", {"Gravar", "", "Save"});
        l->SetDispatcher(dispatcher.get());
        EXPECT_EQ(b->Caption(), "Save");
        dispatcher->SetActiveLanguage(2);
        EXPECT_EQ(b->Caption(), "Gravar");   // an empty text falls back to the first language
    }
    dispatcher->SetActiveLanguage(1);   // the form and its translator are gone
    TForm form(nullptr);
    auto* l = CreateComponent<TsiLang>(&form, "L");
    l->SetDispatcher(dispatcher.get());
    dispatcher.reset();
    EXPECT_EQ(l->Dispatcher(), nullptr);
}

TEST(Translator, GridLocalizerLoadsLanguagesFromAnIniAndAMissingFileIsNoError) {
    TcxLocalizer loc(nullptr);
    loc.FileName = "/nonexistent/traducaodevexpress.ini";
    EXPECT_FALSE(loc.LoadFromFile());
    // With nothing loaded the request to activate is ignored, and Translate hands back the default
    // text it was given.
    loc.SetActive(true);
    EXPECT_FALSE(loc.Active());
    EXPECT_EQ(loc.Translate("scxGridGroupByBoxCaption", "Drag a column"), "Drag a column");

    std::string path = testing::TempDir() + "traducaodevexpress.ini";
    std::ofstream(path) << "[English]\nscxGridGroupByBoxCaption=Drag a column\n"
                           "[Portuguese]\nscxGridGroupByBoxCaption=Arraste uma coluna\n";
    loc.FileName = path;
    ASSERT_TRUE(loc.LoadFromFile());
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"English", "Portuguese"}));
    // Counts from 0, unlike the dispatcher's languages: 1 is Portuguese, the second section. The
    // default passed below is "x", so the result can only come from the file.
    loc.SetLanguageIndex(1);
    loc.SetActive(true);
    EXPECT_EQ(loc.Translate("scxGridGroupByBoxCaption", "x"), "Arraste uma coluna");
    std::remove(path.c_str());
}

}  // namespace
