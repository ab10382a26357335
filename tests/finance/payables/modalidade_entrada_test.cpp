// The boleto bar-code boxes of the modality editor: leaving a box checks the code or typed line
// of the modalities that settle boletos (length first, then check digits), the four banks that
// need the payee bank ask for it first, Santander writes its bar code into the row, Enter parses
// and "!" or blanks do not, and the clear buttons empty the box alone.
#include <string>

#include "finance/payables/modalidade_codbar_fixture.h"
#include "platform/ui/Keys.h"

namespace vorna::test {
namespace {

// Drives the modality editor through its bar-code boxes with a scripted user and compares focus,
// messages and row columns with tables of cases. Each case stores its own boleto row under a fresh
// id, opens the editor on it, fills a box and then leaves it, presses Enter or clicks a button.
// Column checks run inside the script, while the form is still open; message checks run after the
// editor has closed. CODIGO_BANCO serves as the sign of parsing: it stays empty until a bar code
// or typed line has been parsed into the row.
const std::string kDigitoErrado = std::string(kCodigoItau).replace(4, 1, "8");
// Index 20 is the 21st digit, the check digit that closes the second field of a typed line (digits
// 11 to 21); index 4 in kDigitoErrado is the general check digit of a bar code. Each constant is
// wrong only while the digit it replaces differs from the new one, so a change to the fixture's
// samples must keep that true.
const std::string kLinhaErrada = std::string(kLinhaItau).replace(20, 1, "0");
const std::string kLinhaSantander = "03399123475670000000501234801015716200000089013";
// The same boleto as kLinhaSantander, rearranged: 0339, general digit 7, then 16200000089013 from
// the end of the line, then the free field 91234 5670000000 0123480101 taken from the three fields
// without their check digits 7, 5 and 5. The 47 digits become 44, so the two constants must change
// together.
const std::string kCodigoSantander = "03397162000000890139123456700000000123480101";

class EntradaCodBar : public CodBarFixture {};

TEST_F(EntradaCodBar, LeavingTheBoxChecksTheCodeOrLineOfTheModalitiesThatSettleBoletos) {
    struct Caso {
        const char* nome;
        int banco;
        const char* modalidade;
        const char* caixa;
        const char* layout;
        const char* tipo;   // the type edit the user goes to
        int indice;
        std::string texto;
        const char* mensagem;   // "" accepted
    };
    // One digit short of the 44 of a bar code; codigoLongo is one over, and linhaCurta is one
    // short of the 47 of a typed line.
    const std::string codigoCurto = std::string(kCodigoItau).substr(0, 43);
    const std::string codigoLongo = std::string(kCodigoItau) + "0";
    const std::string linhaCurta = std::string(kLinhaItau).substr(0, 46);
    const char* codigoIncorreto = "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
    const char* codigoQuantidade = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
    // The accepted cases carry text that would be refused if examined, a wrong digit or 45 digits,
    // so silence proves that the modality skips the check. Sofisa's "1" occurs inside "31" and
    // must still not match. Layout index 0 is the bar code and 1 the typed line, which also
    // decides the wording of the message.
    const Caso casos[] = {
        {"HSBC 31: a wrong general check digit", 399, "31", "edtCodBarHSBC", "rgTipoLayoutHSBC", "dbtTipoCodBarHSBC", 0,
         kDigitoErrado, codigoIncorreto},
        {"HSBC 30: not examined", 399, "30", "edtCodBarHSBC", "rgTipoLayoutHSBC", "dbtTipoCodBarHSBC", 0, kDigitoErrado, ""},
        {"Banco do Brasil: a wrong field check digit", 1, "31", "edtCodBarBB", "rgTipoLayoutBB", "dbtTipoCodBarBB", 1,
         kLinhaErrada, "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"},
        {"Banco do Brasil: a line of 46", 1, "31", "edtCodBarBB", "rgTipoLayoutBB", "dbtTipoCodBarBB", 1, linhaCurta,
         "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"},
        {"Banco do Brasil: a code of 43", 1, "30", "edtCodBarBB", "rgTipoLayoutBB", "dbtTipoCodBarBB", 0, codigoCurto,
         codigoQuantidade},
        {"Itaú 13: a code of 45", 341, "13", "edtCodBarItau", "rgTipoLayoutItau", "dbtTipoCodBarItau", 0, codigoLongo,
         codigoQuantidade},
        {"Itaú 01: not examined", 341, "01", "edtCodBarItau", "rgTipoLayoutItau", "dbtTipoCodBarItau", 0, codigoLongo, ""},
        {"Safra CAB", 422, "CAB", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "edtSafraTipoCodBarraTT", 0, kDigitoErrado,
         codigoIncorreto},
        {"Sofisa 31, a code of its list", 637, "31", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout",
         "edtSofisaTipoCodBarraTT", 0, kDigitoErrado, codigoIncorreto},
        {"Sofisa 1, a piece of a code of its list only", 637, "1", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout",
         "edtSofisaTipoCodBarraTT", 0, kDigitoErrado, ""},
        {"Sofisa 01, no code of its list", 637, "01", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout",
         "edtSofisaTipoCodBarraTT", 0, kDigitoErrado, ""},
        {"Citibank 081", 745, "081", "edtCodBarCtb", "rgTipoLayoutCtb", "dbtTipoCodBarCtb", 0, kDigitoErrado,
         codigoIncorreto},
    };
    int id = 800;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Boleto(++id, c.banco, c.modalidade, 341, tipoItau);
        // Declared here, not inside EditaBoleto, so that its messages can be read after the editor
        // closes; a new one for each case keeps Messages()[0] from belonging to an earlier case.
        UiDriver usuario;
        EditaBoleto(usuario, id, [&c](UiDriver& u) {
            // The layout is chosen before the box is left, because leaving it runs the check and
            // the check depends on the layout. The final Focus is what leaves the box.
            u.SelectItem(c.layout, c.indice).SetText(c.caixa, c.texto).Focus(c.tipo);
            if (*c.mensagem) u.AnswerMessage(mbOK, c.mensagem);
            u.Do("the box", [&c](TCustomForm& f) {
                // A refusal keeps the user in the box; an accepted text lets the focus reach the
                // type edit.
                EXPECT_EQ(f.ActiveControl()->Name(), *c.mensagem ? c.caixa : c.tipo);
                // A refused text is not parsed; an accepted bar code is parsed only on Enter.
                EXPECT_TRUE(Coluna(f, "CODIGO_BANCO").IsNull());
            });
        });
        if (*c.mensagem) {
            // Guards the index below: an empty list ends the whole test here, including the cases
            // still to come.
            ASSERT_FALSE(usuario.Messages().empty());
            EXPECT_EQ(usuario.Messages()[0].icon, mtError);
        } else {
            // The prompt about unsaved changes may appear when the editor is left, so it is
            // tolerated; any other text would mean that the box was examined after all.
            for (const MessageRecord& m : usuario.Messages()) EXPECT_EQ(m.text, "Dados alterados. Deseja gravar o registro?");
        }
    }
}

TEST_F(EntradaCodBar, SantanderKeepsTheBarCodeOfAnAcceptedBoxAndATypedLineIsParsedOnLeaving) {
    struct Caso {
        const char* modalidade;
        int indice;
        std::string texto;
    };
    int id = 820;
    // Both cases must end in the same stored bar code: the typed line of modality 30 is converted
    // to it, and the code of modality 11 is kept as entered.
    for (const Caso& c : {Caso{"30", 1, kLinhaSantander}, Caso{"11", 0, kCodigoSantander}}) {
        SCOPED_TRACE(c.modalidade);
        Boleto(++id, 33, c.modalidade, 341, tipoItau);
        EditaBoleto(id, [&c](UiDriver& u) {
            u.Do("the boleto box of a utility bill too", AtivaPaginaBoleto)
                .SelectItem("rgTipoLayoutSantander", c.indice)
                .SetText("edtCodBarSantander", c.texto)
                .Focus("dbtTipoCodBarSantander")
                .Do("the bar code kept", [&c](TCustomForm& f) {
                    EXPECT_EQ(Coluna(f, "CODIGO_BARRA_BOLETO").AsString(), kCodigoSantander);
                    // The line was parsed on leaving; the bar code waits for Enter.
                    EXPECT_EQ(Coluna(f, "CODIGO_BANCO").AsString(), c.indice ? "33" : "");
                });
        });
    }
}

TEST_F(EntradaCodBar, TheFourBanksThatNeedThePayeeBankAskForItBeforeAnyCheck) {
    struct Caso {
        int banco;
        const char* caixa;
        const char* banco_fornecedor;
        const char* tipo;
    };
    const Caso casos[] = {
        {41, "edtBanrisulCodBarraTT", "edtBanrisulBancoFornecedorTT", "edtBanrisulTipoCodBarraTT"},
        {422, "edtSafraCodBarraTT", "edtSafraBancoFornecedorTT", "edtSafraTipoCodBarraTT"},
        {637, "edtSofisaCodBarraTT", "edtSofisaBancoFornecedorTT", "edtSofisaTipoCodBarraTT"},
        {756, "EdtCodBarraSicoob", "DBEdtCodBancoFornSicoob", "DBEdTipoCodBarSicoob"},
    };
    int id = 830;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        Boleto(++id, c.banco, c.banco == 422 ? "COB" : "31", 0, 0);
        UiDriver usuario;
        // Leaving the paying bank gives the row the supplier's bank: the test takes it away.
        EditaBoleto(usuario, id, [&c](UiDriver& u) {
            // The order matters: the first Focus leaves the paying bank, which fills the payee
            // bank, and only then can Clear leave it empty for the second Focus to find. The text
            // also has a wrong check digit, so getting the warning rather than the digit error
            // shows which test comes first.
            u.Focus(c.caixa)
                .Do("no payee bank", [](TCustomForm& f) { Coluna(f, "CODIGO_BANCO_FORNECEDOR").Clear(); })
                .SetText(c.caixa, kDigitoErrado)
                .Focus(c.tipo)
                .AnswerMessage(mbOK, "Informe o banco do fornecedor/pagamento para continuar!")
                .Do("the payee bank asked for",
                    [&c](TCustomForm& f) { EXPECT_EQ(f.ActiveControl()->Name(), c.banco_fornecedor); });
        });
        ASSERT_FALSE(usuario.Messages().empty());
        EXPECT_EQ(usuario.Messages()[0].caption, ".:: Advertência ::.");
        // A warning, where a failed length or digit check shows mtError.
        EXPECT_EQ(usuario.Messages()[0].icon, mtWarning);
    }
}

TEST_F(EntradaCodBar, EnterParsesTheBoxUnlessItIsEmptyBlankOrAnExclamationMark) {
    struct Caso {
        const char* nome;
        int banco;
        const char* caixa;
        std::string texto;
        bool enter;     // false: the box is only left
        bool parsed;
    };
    const Caso casos[] = {
        {"Enter on a bar code", 1, "edtCodBarBB", kCodigoItau, true, true},
        {"leaving a bar code", 1, "edtCodBarBB", kCodigoItau, false, false},
        {"an exclamation mark", 1, "edtCodBarBB", "!", true, false},
        {"Citibank's blanks", 745, "edtCodBarCtb", "   ", true, false},
        {"Citibank's exclamation mark between blanks", 745, "edtCodBarCtb", " ! ", true, false},
    };
    int id = 840;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Boleto(++id, c.banco, "01", 341, tipoItau);
        EditaBoleto(id, [&c](UiDriver& u) {
            u.SetText(c.caixa, c.texto);
            // The same valid bar code is used with Enter and with plain leaving, so the key alone
            // accounts for the different result in the row.
            if (c.enter) u.PressKey(VK_RETURN);
            else u.Focus("DBEdit2");
            u.Do("parsed or not", [&c](TCustomForm& f) {
                EXPECT_EQ(Coluna(f, "CODIGO_BANCO").AsString(), c.parsed ? "341" : "");
            });
        });
    }
}

TEST_F(EntradaCodBar, TheClearButtonsOfTheBoxesEmptyAndFocusTheBoxAndKeepTheRow) {
    struct Caso {
        int banco;
        const char* modalidade;
        const char* botao;
        const char* caixa;
    };
    // Boleto codes: leaving the paying bank applies their rules again, which keep the boleto page.
    const Caso casos[] = {{1, "31", "btnApagaCodBarBB", "edtCodBarBB"},
                          {41, "30", "btnBanrisulCodBarraLimpa", "edtBanrisulCodBarraTT"},
                          {422, "COB", "btnSafraCodBarraLimpa", "edtSafraCodBarraTT"},
                          {637, "30", "btnSofisaCodBarraLimpa", "edtSofisaCodBarraTT"},
                          {756, "30", "SpBCodigoBarraSicoob", "EdtCodBarraSicoob"}};
    int id = 860;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        Boleto(++id, c.banco, c.modalidade, 341, tipoItau);
        // Runs after Boleto has created the row and before the editor loads it. Leaving the box
        // with a bar code does not set CODIGO_BANCO, so without this value there would be nothing
        // to show that the button keeps the row.
        Exec("update vorna_fin.titulo_pagar_modalidade set codigo_banco = 341 where id_titulo_pagar_modalidade = " +
             std::to_string(id));
        EditaBoleto(id, [&c](UiDriver& u) {
            // The code is valid, so leaving the box raises no message and the focus really moves
            // to DBEdit2; finding it back in the box afterwards is then the work of the button.
            u.SetText(c.caixa, kCodigoItau).Focus("DBEdit2").Click(c.botao).Do("emptied", [&c](TCustomForm& f) {
                EXPECT_EQ(Texto(f, c.caixa), "");
                EXPECT_EQ(f.ActiveControl()->Name(), c.caixa);
                EXPECT_EQ(Coluna(f, "CODIGO_BANCO").AsString(), "341");
            });
        });
    }
}

}  // namespace
}  // namespace vorna::test
