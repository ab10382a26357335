// Utility and tribute bar codes in the modality editor: a code decoded into its blocks, typed line,
// amount and due date (modulo 10 and 11, the title's emission date, a short code, the refusals),
// the four blocks typed and checked one by one, the two entry modes and the clear buttons.
#include <string>
#include <vector>

#include "finance/payables/modalidade_codbar_fixture.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Lists.h"

namespace vorna::test {
namespace {

// Copied into a vector because the case table below holds its expected blocks by value and takes
// an empty vector as "refused". Each block is eleven digits of the code plus a modulo 10 digit.
// For 82680000001, weights 2, 1, 2... from the right give digit sums 2+8+3+2+7 = 22, so the block
// ends in 8.
const std::vector<std::string> kBlocosUtilidade(std::begin(kBlocosConcessionaria), std::end(kBlocosConcessionaria));
// The third digit 8 selects modulo 11 for these check digits. For 85850000012, weights 2 to 9 from
// the right, then 2 again, sum to 115; 115 mod 11 is 5 and 11 - 5 gives the closing 6. Without the
// closing digits the blocks read 8585, 00000123456 (1234.56), 0064 and 20260518.
const std::vector<std::string> kBlocosTributo = {"858500000126", "345600642029", "605180000003", "001234567811"};
// Carries the same amount and date as the fixture's utility code but ends one digit sooner. Its
// fourth digit is 3 instead of 8 so that the general check digit still matches over the shorter
// text.
const std::string kCurto = "8263000000187430123202603200004567891230000";   // 43 digits

class Tributo : public CodBarFixture {
protected:
    // Writes straight to the database, so the tests call it before they open the title or the
    // editor; the emission is what a decoded due date is compared with.
    void Emissao(const std::string& data) {
        Exec("update vorna_fin.titulo_pagar set data_emissao = to_date('" + data +
             "', 'dd/mm/yyyy') where sequencial_titulo_pagar = 100");
    }
    // A stored utility row of `banco` with a due date and a typed line of its own.
    void LinhaTributo(int id, int banco, const std::string& linha = "ANTIGA", const std::string& codigo = "") {
        // The row's VALOR of 1000, which the refusal checks below rely on, comes from this call
        // and not from the update that follows.
        Boleto(id, banco, "11", 0, 0);
        // The seeded values differ from what the codes decode to: 10/04/2026 is neither 20/03/2026
        // nor 18/05/2026, and "ANTIGA" is no typed line. A later read therefore tells whether
        // decoding wrote a column or left it. An empty `codigo` is stored as SQL null, which the
        // IsNull checks on CODIGO_BARRA_BOLETO need.
        Exec("update vorna_fin.titulo_pagar_modalidade set data_vencimento_boleto = to_date('10/04/2026', 'dd/mm/yyyy'), "
             "linha_digitavel_boleto = '" + linha + "', codigo_barra_boleto = " +
             (codigo.empty() ? std::string("null") : "'" + codigo + "'") + " where id_titulo_pagar_modalidade = " +
             std::to_string(id));
    }
    // Looks at ReadOnly alone, so a control that is disabled but not read-only counts as open to
    // typing.
    static bool Travado(TCustomForm& f, const std::string& controle) { return Editor(f).Controle<TControl>(controle)->ReadOnly(); }
};

// Each case types a code in the bank's edit and then moves the focus to block 1; leaving the edit
// is what starts the decoding. The results are read from the row's columns, so the test covers
// what would be saved and not just what the edits show.
TEST_F(Tributo, ACodeGivesItsBlocksTypedLineAmountAndDueDateOrIsRefused) {
    struct Caso {
        const char* nome;
        int banco;
        const char* codigo;   // the sub-tab's edits, by bank
        const char* bloco1;
        const char* vencimento;
        std::string texto;
        const char* emissao;
        std::vector<std::string> blocos;   // empty: refused with `mensagem`, the row as it was
        double valor;
        const char* data;                  // DATA_VENCIMENTO_BOLETO afterwards
        bool documento;                    // VALOR_DOCUMENTO takes the amount too
        const char* mensagem;
    };
    // Index 3 is the fourth digit, the general check digit, which is 8 in the fixture's code. The
    // length, amount and date stay well formed, so the digit is the sole cause of the refusal.
    const std::string digitoErrado = std::string(kConcessionaria).replace(3, 1, "9");
    // In the second case the emission, 21/03/2026, is one day after the code's 20/03/2026: blocks
    // and amount are still written, but the seeded 10/04/2026 stays. The lengths are not
    // symmetrical either: 43 digits decode, while 45 are refused with a message of their own.
    const Caso casos[] = {
        {"utility, modulo 10", 237, "edtCodBarraBradescoCtaTriComCodigoBarra", "edtLinDig1BradescoCtaTriComCodigoBarra",
         "edtDataVencimentoCtaTriComCodigoBarra", kConcessionaria, "01/03/2026", kBlocosUtilidade, 187.43, "20/03/2026",
         false, ""},
        {"a due date before the emission is dropped", 237, "edtCodBarraBradescoCtaTriComCodigoBarra",
         "edtLinDig1BradescoCtaTriComCodigoBarra", "edtDataVencimentoCtaTriComCodigoBarra", kConcessionaria, "21/03/2026",
         kBlocosUtilidade, 187.43, "10/04/2026", false, ""},
        {"tribute, modulo 11", 756, "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtLinDig1SicoobCtaTriComCodigoBarra",
         "EdtDataVencimentoSicoobCtaTriComCodigoBarra", kTributo, "01/03/2026", kBlocosTributo, 1234.56, "18/05/2026",
         false, ""},
        {"Santander's document value", 33, "edtCodBarraSantanderCtaTriComCodigoBarra",
         "edtLinDig1SantanderCtaTriComCodigoBarra", "edtDataVencimentoSantanderCtaTriComCodigoBarra", kConcessionaria,
         "01/03/2026", kBlocosUtilidade, 187.43, "20/03/2026", true, ""},
        {"a short code decodes with a short fourth block", 237, "edtCodBarraBradescoCtaTriComCodigoBarra",
         "edtLinDig1BradescoCtaTriComCodigoBarra", "edtDataVencimentoCtaTriComCodigoBarra", kCurto, "01/03/2026",
         {"826300000013", "874301232029", "603200004563", "78912300007"}, 187.43, "20/03/2026", false, ""},
        {"a wrong general check digit", 237, "edtCodBarraBradescoCtaTriComCodigoBarra",
         "edtLinDig1BradescoCtaTriComCodigoBarra", "edtDataVencimentoCtaTriComCodigoBarra", digitoErrado, "01/03/2026", {},
         0, "10/04/2026", false, "Atenção! Dígito Verificador não confere!"},
        {"45 digits", 237, "edtCodBarraBradescoCtaTriComCodigoBarra", "edtLinDig1BradescoCtaTriComCodigoBarra",
         "edtDataVencimentoCtaTriComCodigoBarra", std::string(kConcessionaria) + "1", "01/03/2026", {}, 0, "10/04/2026",
         false, "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
    };
    // Incremented before use, so the cases take rows 701 to 707. A shared row would carry one
    // case's decoded columns into the next and hide a column that was not written.
    int id = 700;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Emissao(c.emissao);
        LinhaTributo(++id, c.banco);
        // Declared outside the script so that the recorded messages can still be read once the
        // editor has closed.
        UiDriver usuario;
        EditaBoleto(usuario, id, [&c](UiDriver& u) {
            u.SetText(c.codigo, c.texto).Focus(c.bloco1);
            if (*c.mensagem) u.AnswerMessage(mbOK, c.mensagem);
            u.Do("the row", [&c](TCustomForm& f) {
            EXPECT_EQ(Coluna(f, "DATA_VENCIMENTO_BOLETO").AsString(), c.data);
            // After a refusal the focus is back on the code's edit although the script had moved
            // it to block 1. The return leaves this step only; the icon check after the script
            // still runs.
            if (c.blocos.empty()) {
                EXPECT_EQ(Coluna(f, "LINHA_DIGITAVEL_BOLETO").AsString(), "ANTIGA");
                EXPECT_DOUBLE_EQ(Coluna(f, "VALOR").AsFloat(), 1000);
                EXPECT_EQ(f.ActiveControl()->Name(), c.codigo);
                return;
            }
            std::string linha;
            // The columns are numbered from 1 and the vector from 0. The typed line is the four
            // blocks joined with no separator: 48 digits for a whole code, 47 for the short one.
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(Coluna(f, "LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1)).AsString(), c.blocos[i]);
                linha += c.blocos[i];
            }
            EXPECT_EQ(Coluna(f, "LINHA_DIGITAVEL_BOLETO").AsString(), linha);
            // The amount is digits 5 to 15 in cents: 8268 is followed by 00000018743, which is
            // 187.43.
            EXPECT_DOUBLE_EQ(Coluna(f, "VALOR").AsFloat(), c.valor);
            if (c.documento) {
                EXPECT_DOUBLE_EQ(Coluna(f, "VALOR_DOCUMENTO").AsFloat(), c.valor);
            } else {
                EXPECT_TRUE(Coluna(f, "VALOR_DOCUMENTO").IsNull());
            }
            // A date written leaves nothing to type; a dropped one is typed by the user.
            EXPECT_EQ(Travado(f, c.vencimento), std::string(c.data) != "10/04/2026");
            });
        });
        if (*c.mensagem) {
            ASSERT_FALSE(usuario.Messages().empty());
            EXPECT_EQ(usuario.Messages()[0].icon, mtError);
        }
    }
}

// Only a whole code carries a due date for the entry mode: one that forms a date on or after the
// title's emission, read from position 24 in segment 6 and from position 20 otherwise.
TEST_F(Tributo, ADueDateIsPresentOnlyInAWholeCodeWithAValidDateNotBeforeTheEmission) {
    std::string mes13 = kConcessionaria;
    // Index 23 is position 24, the month inside the date at positions 20 to 27: 20260320 becomes
    // 20261320. The check digit is not recomputed for it.
    mes13.replace(23, 2, "13");
    // Positions 20-31 hold "1111" and then 15/04/2026: a date only from position 24.
    const std::string comData = "8" "6" "60" "000000000000000" "111120260415" "0000000000000";
    std::string outroSegmento = comData;
    // Only the segment changes. Read from position 20, the same digits give 11112026, whose month
    // 20 forms no date.
    outroSegmento[1] = '2';
    struct Caso {
        const char* nome;
        std::string codigo;
        const char* emissao;
        bool data;
    };
    const Caso casos[] = {
        {"a whole code", kConcessionaria, "01/03/2026", true},
        {"the emission day itself", kConcessionaria, "20/03/2026", true},
        {"emitted after the due date", kConcessionaria, "21/03/2026", false},
        {"43 digits", kCurto, "01/03/2026", false},
        {"month 13", mes13, "01/03/2026", false},
        {"segment 6 reads from position 24", comData, "01/03/2026", true},
        {"another segment reads from position 20", outroSegmento, "01/03/2026", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The expected length hangs on the case's name, so renaming "43 digits" breaks this
        // assertion.
        ASSERT_EQ(c.codigo.size(), std::string(c.nome) == std::string("43 digits") ? 43u : 44u);
        Emissao(c.emissao);
        // The title is opened again for each case, after its emission was updated, because the
        // method takes just the code and gets the emission from the open title.
        AbreTitulo(100);
        EXPECT_EQ(F_Titulo_Pagar_Detalhe_Modalidade->DataVencimentoCodBarra(c.codigo), c.data);
    }
}

TEST_F(Tributo, BlocksTypedOneByOneAreCheckedAndTheFourCompleteRebuildTheCode) {
    struct Banco {
        int banco;
        const char* layout;
        const char* codigo;
        const char* blocos[4];
        const char* valor;
        const char* vencimento;
        const char* foco1Curto;   // where a short block 1 sends the focus
        const char* focoDigito;   // and a wrong check digit
    };
    // These two banks are paired because their refusals move the focus differently: Bradesco goes
    // to its block 2 in both situations, Banrisul to the code's edit for a short block 1 and to
    // block 1 for a wrong digit.
    const Banco bancos[] = {
        {237, "rgTipoLayoutBradescoCtaTriComCodigoBarra", "edtCodBarraBradescoCtaTriComCodigoBarra",
         {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
          "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
         "edtValorCtaTriComCodigoBarra", "edtDataVencimentoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
         "edtLinDig2BradescoCtaTriComCodigoBarra"},
        {41, "RdGTipoLayoutTributosBanrisul", "EdtCodBarraBanrisulCtaTriComCodigoBarra",
         {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
          "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
         "edtValorBanrisulCtaTriComCodigoBarra", "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
         "EdtCodBarraBanrisulCtaTriComCodigoBarra", "EdtLinDig1BanrisulCtaTriComCodigoBarra"},
    };
    struct Recusa {
        const char* nome;
        const char* linha;    // the row's typed line: its first block
        const char* bloco2;   // typed in block 2, which is then left
        const char* mensagem;
        TMsgDlgType icone;
        // A pointer to member lets one table of refusals serve both banks: the case names which
        // field of Banco holds the target, and the bank supplies the control's name.
        const char* Banco::*foco;   // null: block 2 keeps the focus
    };
    // Each case has a single defect. 87430123202 lacks its twelfth digit; 82680000001 leaves block
    // 1 short while block 2 is right; 874301232020 ends in 0 where the digit sum 41 calls for 9.
    const Recusa recusas[] = {
        {"block 2 of 11 digits", "826800000018", "87430123202",
         "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.", mtWarning, nullptr},
        {"block 1 of 11 digits", "82680000001", "874301232029",
         "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.", mtWarning,
         &Banco::foco1Curto},
        {"a wrong check digit", "826800000018", "874301232020", "Atenção! Dígito Verificardo não confere!", mtError,
         &Banco::focoDigito},
    };
    int id = 720;
    for (const Banco& b : bancos) {
        SCOPED_TRACE(b.banco);
        Emissao("01/03/2026");
        LinhaTributo(++id, b.banco, "");
        EditaBoleto(id, [&b](UiDriver& u) {
            // Run before and after a round trip through code entry, so that switching back must
            // restore the locks and colours as well as set them the first time.
            auto blocos = [&b](TCustomForm& f) {
                EXPECT_TRUE(Travado(f, b.codigo));
                EXPECT_EQ(Editor(f).Controle<TControl>(b.codigo)->Color, clMenu);
                for (const char* bloco : b.blocos) EXPECT_FALSE(Travado(f, bloco)) << bloco;
                EXPECT_EQ(Editor(f).Controle<TControl>(b.blocos[0])->Color, clWhite);
                EXPECT_TRUE(Travado(f, b.valor));
            };
            u.SelectItem(b.layout, 1)
                .Do("block entry", blocos)
                .SelectItem(b.layout, 0)
                .Do("code entry",
                    [&b](TCustomForm& f) {
                        EXPECT_FALSE(Travado(f, b.codigo));
                        for (const char* bloco : b.blocos) EXPECT_TRUE(Travado(f, bloco)) << bloco;
                        EXPECT_EQ(Editor(f).Controle<TControl>(b.blocos[0])->Color, clMenu);
                        EXPECT_TRUE(Travado(f, b.valor));
                        // No code, no due date: the date is typed.
                        EXPECT_FALSE(Travado(f, b.vencimento));
                    })
                .SelectItem(b.layout, 1)
                .Do("block entry again", blocos);
            // Typing works here because block entry was selected last; in code entry these edits
            // are read-only.
            for (int i = 0; i < 4; ++i) u.SetText(b.blocos[i], kBlocosConcessionaria[i]);
            // Moving to block 1 leaves block 4, the last one typed, and so completes the set from
            // which the code is rebuilt.
            u.Focus(b.blocos[0])
                .Do("the code rebuilt and decoded",
                    [](TCustomForm& f) {
                        // The code is the four blocks without their twelfth digits: 82680000001,
                        // 87430123202, 60320000456 and 78912300002 joined make 44 digits. It is
                        // then decoded like a typed code, which fills the amount and date below.
                        EXPECT_EQ(Coluna(f, "CODIGO_BARRA_BOLETO").AsString(), kConcessionaria);
                        EXPECT_DOUBLE_EQ(Coluna(f, "VALOR").AsFloat(), 187.43);
                        EXPECT_EQ(Coluna(f, "DATA_VENCIMENTO_BOLETO").AsString(), "20/03/2026");
                        EXPECT_EQ(Coluna(f, "LINHA_DIGITAVEL_BOLETO").AsString(),
                                  "826800000018874301232029603200004563789123000026");
                    })
                .SelectItem(b.layout, 0)
                .Do("the code's due date locks the date", [&b](TCustomForm& f) { EXPECT_TRUE(Travado(f, b.vencimento)); });
        });
        for (const Recusa& r : recusas) {
            SCOPED_TRACE(r.nome);
            // A fresh row for each refusal. Its typed line holds block 1 alone, so block 1 is
            // already in place when block 2 is left.
            LinhaTributo(++id, b.banco, r.linha);
            UiDriver usuario;
            EditaBoleto(usuario, id, [&](UiDriver& u) {
                u.SelectItem(b.layout, 1)
                    .SetText(b.blocos[1], r.bloco2)
                    .Focus(b.blocos[2])
                    .AnswerMessage(mbOK, r.mensagem)
                    .Do("the focus", [&](TCustomForm& f) {
                        // `b.*r.foco` reads the field of this bank that the case points to; the
                        // null case must be tested first, since a null member pointer cannot be
                        // applied.
                        EXPECT_EQ(f.ActiveControl()->Name(), r.foco ? b.*r.foco : b.blocos[1]);
                        EXPECT_TRUE(Coluna(f, "CODIGO_BARRA_BOLETO").IsNull());
                    });
            });
            ASSERT_FALSE(usuario.Messages().empty());
            EXPECT_EQ(usuario.Messages()[0].icon, r.icone);
        }
    }
}

TEST_F(Tributo, TheClearButtonsEmptyTheCodeOrTheBlocksAndTheirColumns) {
    struct Caso {
        int banco;
        const char* limpaCodigo;
        const char* limpaBlocos;
        const char* codigo;
        const char* blocos[4];
    };
    const Caso casos[] = {
        {33, "SpeedButton24", "SpeedButton28", "edtCodBarraSantanderCtaTriComCodigoBarra",
         {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
          "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"}},
        {41, "SpeedButton39", "btnBanrisulCodBrrasLimpaLinhaDigitavel", "EdtCodBarraBanrisulCtaTriComCodigoBarra",
         {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
          "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"}},
        {237, "SpeedButton27", "SpeedButton13", "edtCodBarraBradescoCtaTriComCodigoBarra",
         {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
          "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"}},
        {637, "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel",
         "EdtCodBarraSofisaCtaTriComCodigoBarra",
         {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
          "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"}},
        {756, "SpeedButton30", "SpeedButton32", "EdtCodBarraSicoobCtaTriComCodigoBarra",
         {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
          "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"}},
    };
    int id = 740;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        // Code and typed line are both seeded so that each button can be shown to clear its own
        // half and leave the other.
        LinhaTributo(++id, c.banco, "826800000018874301232029603200004563789123000026", kConcessionaria);
        EditaBoleto(id, [&c](UiDriver& u) {
            u.Do("filled", [&c](TCustomForm& f) {
                 EXPECT_EQ(Texto(f, c.codigo), kConcessionaria);
                 // The last twelve digits of the 48-digit typed line, which shows that the stored
                 // line was cut into blocks on opening.
                 EXPECT_EQ(Texto(f, c.blocos[3]), "789123000026");
             })
                .Click(c.limpaCodigo)
                .Do("the code emptied, its edit focused",
                    [&c](TCustomForm& f) {
                        EXPECT_EQ(Texto(f, c.codigo), "");
                        EXPECT_TRUE(Coluna(f, "CODIGO_BARRA_BOLETO").IsNull());
                        EXPECT_EQ(f.ActiveControl()->Name(), c.codigo);
                        // Clearing the code must not take the typed line with it; the blocks go
                        // only with their own button.
                        EXPECT_FALSE(Coluna(f, "LINHA_DIGITAVEL_BOLETO").IsNull());
                    })
                .Click(c.limpaBlocos)
                .Do("the blocks emptied, the focus where it was", [&c](TCustomForm& f) {
                    for (const char* b : c.blocos) EXPECT_EQ(Texto(f, b), "") << b;
                    EXPECT_TRUE(Coluna(f, "LINHA_DIGITAVEL_BOLETO").IsNull());
                    // The focus is still on the code's edit from the first button, so clearing the
                    // blocks does not move it to block 1.
                    EXPECT_EQ(f.ActiveControl()->Name(), c.codigo);
                });
        });
    }
}

}  // namespace
}  // namespace vorna::test
