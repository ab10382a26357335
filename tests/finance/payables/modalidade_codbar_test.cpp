// Boleto bar codes in the modality editor: a bar code or typed line cut into the row by the bar-code
// type's layout, a text too short for the layout, a slice that does not convert, several slices of
// one column, the field grid with its corrections, and the type's search, exit and default.
#include <string>
#include <vector>

#include "finance/payables/modalidade_codbar_fixture.h"
#include "frame/U_Erro.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/Variant.h"
#include "platform/ui/DBCGrids.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"

namespace vorna::test {
namespace {

using Linhas = std::vector<std::string>;

// What Grade gives for kCodigoItau cut by tipoItau's bar-code layout. Positions 1 to 3 are 341, 4
// is 9, 5 is 7, 6 to 9 are 1500, 10 to 19 are 0000234568 (2345,68) and the free field starts at
// 20. The wallet (20 to 22) and the nosso número (23 to 30) are cut again from inside the free
// field.
const Linhas kGradeCodigo = {
    "Banco=341=CODIGO_BANCO",
    "Moeda=9=MOEDA",
    "Dígito Verificador=7=DIGITO_CODIGO_BARRA",
    "Fator de Vencimento=1500=FATOR_VENCIMENTO",
    "Valor do Documento=2345,68=VALOR_DOCUMENTO",
    "Campo Livre=1578765432110812543213000=CAMPO_LIVRE",
    "Carteira=157=CARTEIRA",
    "Nosso Número=87654321=NOSSO_NUMERO",
};
// The same boleto from its typed line, where the free field is spread over three slices. A grid
// row shows its column's value and not its own slice, so the three parts each show all 25 digits.
// The nosso número also has two slices, 87 at 8 and 654321 at 11, but they share one description
// and appear as one row.
const Linhas kGradeLinha = {
    "Banco=341=CODIGO_BANCO",
    "Moeda=9=MOEDA",
    "Dígito Verificador=7=DIGITO_CODIGO_BARRA",
    "Fator de Vencimento=1500=FATOR_VENCIMENTO",
    "Valor do Documento=2345,68=VALOR_DOCUMENTO",
    "Campo Livre (1ª parte)=1578765432110812543213000=CAMPO_LIVRE",
    "Campo Livre (2ª parte)=1578765432110812543213000=CAMPO_LIVRE",
    "Campo Livre (3ª parte)=1578765432110812543213000=CAMPO_LIVRE",
    "Carteira=157=CARTEIRA",
    "Nosso Número=87654321=NOSSO_NUMERO",
};

class CodBarBoleto : public CodBarFixture {
protected:
    // Values a row holds before a parse that must leave it alone.
    static constexpr const char* kValoresAntigos =
        "codigo_banco = 1, moeda = 'X', digito_codigo_barra = '0', fator_vencimento = '0001', "
        "valor_documento = 5, campo_livre = 'antigo', carteira = '1', nosso_numero = 'antigo'";
    // Checks values set by kValoresAntigos, so the two must change together. They differ from what
    // kCodigoItau would give (bank 1 against 341, amount 5 against 2345.68), so a column written
    // by mistake shows. The wallet is left to the tests that compare it themselves.
    static void ValoresAntigos(TCustomForm& f) {
        EXPECT_EQ(Coluna(f, "CODIGO_BANCO").AsString(), "1");
        EXPECT_EQ(Coluna(f, "MOEDA").AsString(), "X");
        EXPECT_EQ(Coluna(f, "FATOR_VENCIMENTO").AsString(), "0001");
        EXPECT_DOUBLE_EQ(Coluna(f, "VALOR_DOCUMENTO").AsFloat(), 5);
        EXPECT_EQ(Coluna(f, "CAMPO_LIVRE").AsString(), "antigo");
        EXPECT_EQ(Coluna(f, "NOSSO_NUMERO").AsString(), "antigo");
    }
};

TEST_F(CodBarBoleto, ABarCodeOnEnterAndATypedLineOnLeavingTheBoxFillTheLayoutsColumns) {
    // layout is both the index in rgTipoLayoutBB and the kind number that opens each field of a
    // layout: 0 for the bar code, 1 for the typed line. enter tells whether Enter or leaving the
    // box starts the parse.
    struct Caso {
        const char* nome;
        int layout;
        const char* texto;
        bool enter;
        const Linhas* grade;
    };
    // One boleto in its two forms, so the row's values must be equal and the grids alone differ.
    const Caso casos[] = {{"bar code", 0, kCodigoItau, true, &kGradeCodigo},
                          {"typed line", 1, kLinhaItau, false, &kGradeLinha}};
    int id = 600;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case has a row of its own. The paying bank is 1, whose controls end in BB, while
        // the boleto is of bank 341: CODIGO_BANCO must come from the code and not from the payer.
        Boleto(++id, 1, "31", 341, tipoItau);
        EditaBoleto(id, [&](UiDriver& u) {
            // Kind 0 is not selected, so the bar-code case also needs the choice to start there.
            if (c.layout) u.SelectItem("rgTipoLayoutBB", c.layout);
            u.SetText("edtCodBarBB", c.texto);
            // Enter parses from within the box; without it, moving to the type edit makes the
            // box's exit parse.
            if (c.enter) u.PressKey(VK_RETURN);
            else u.Focus("dbtTipoCodBarBB");
            u.Do("the row and the grid", [&](TCustomForm& f) {
                EXPECT_EQ(Coluna(f, "CODIGO_BANCO").AsString(), "341");
                EXPECT_EQ(Coluna(f, "MOEDA").AsString(), "9");
                EXPECT_EQ(Coluna(f, "DIGITO_CODIGO_BARRA").AsString(), "7");
                EXPECT_EQ(Coluna(f, "FATOR_VENCIMENTO").AsString(), "1500");
                // The last two digits of the slice are cents: 0000234568 is 2345.68.
                EXPECT_DOUBLE_EQ(Coluna(f, "VALOR_DOCUMENTO").AsFloat(), 2345.68);
                EXPECT_EQ(Coluna(f, "CARTEIRA").AsString(), "157");
                EXPECT_EQ(Coluna(f, "NOSSO_NUMERO").AsString(), "87654321");
                // For the typed line this is three slices joined without the check digits between
                // them: 15787 (positions 5 to 9), 6543211081 (11 to 20) and 2543213000 (22 to 31).
                EXPECT_EQ(Coluna(f, "CAMPO_LIVRE").AsString(), "1578765432110812543213000");
                EXPECT_EQ(Grade(f), *c.grade);
                // Five rows at a time, the first the current one.
                EXPECT_EQ(Editor(f).Controle<TDBCtrlGrid>("grdCamposBoletoBB")->DumpValue(),
                          "record 1 of " + std::to_string(c.grade->size()) +
                              "; >Banco | 341; Moeda | 9; Dígito Verificador | 7; Fator de Vencimento | 1500; "
                              "Valor do Documento | 2345,68");
            });
        });
    }
}

TEST_F(CodBarBoleto, ATextShorterThanTheLayoutIsRefusedAndChangesNothing) {
    struct Caso {
        const char* nome;
        int layout;
        std::string texto;
        const char* mensagem;
    };
    // The part both messages share; each case adds the last position its layout reaches and the
    // length it was given.
    const std::string falta = "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                              "desse banco!\rExistem campos parametrizados que vão até a posição ";
    // Each text lacks one character. The bar code's free field ends at 20 + 25 - 1 = 44, and the
    // typed line's amount is its last ten digits, up to 47.
    const Caso casos[] = {
        {"typed line of 46", 1, std::string(kLinhaItau).substr(0, 46),
         "47 e o código de barras informado possui apenas 46 posições."},
        {"bar code of 43", 0, std::string(kCodigoItau).substr(0, 43),
         "44 e o código de barras informado possui apenas 43 posições."},
    };
    int id = 610;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Boleto(++id, 1, "31", 341, tipoItau);
        // Written to the stored row before the editor opens it, so the parse finds every target
        // column already filled.
        Exec(std::string("update vorna_fin.titulo_pagar_modalidade set ") + kValoresAntigos +
             " where id_titulo_pagar_modalidade = " + std::to_string(id));
        UiDriver usuario;
        EditaBoleto(usuario, id, [&](UiDriver& u) {
            u.SelectItem("rgTipoLayoutBB", c.layout)
                .SetText("edtCodBarBB", c.texto)
                .PressKey(VK_RETURN)
                .AnswerMessage(mbOK, falta + c.mensagem)
                .Do("the row as it was, its values in the grid", [](TCustomForm& f) {
                    ValoresAntigos(f);
                    const Linhas grade = Grade(f);
                    // Stops this step before grade[1] would read past the end of an empty list.
                    ASSERT_FALSE(grade.empty());
                    // The grid is built from the row even though the text was refused: it shows
                    // the old X where the code has a 9.
                    EXPECT_EQ(grade[1], "Moeda=X=MOEDA");
                });
        });
        // Guards the index below. The refusal comes first; leaving the editor may add a question
        // after it.
        ASSERT_FALSE(usuario.Messages().empty());
        EXPECT_EQ(usuario.Messages()[0].icon, mtError);
    }
}

// Every slice is cut and converted before any column is written: the columns before the one that
// fails keep their values too.
TEST_F(CodBarBoleto, ASliceThatDoesNotConvertOrAnUnknownColumnLeavesTheWholeRowAsItWas) {
    // The number column is cut last, so the currency and the free field have already been cut well
    // when "3A1" fails. A parse that wrote as it went would have left 9 in MOEDA.
    const long long bancoPorUltimo = InsereTipoCodBar(Conn(), {341, "Banco por Último", false,
                                                               {{0, 1, "MOEDA", 4, 1, "Moeda"},
                                                                {0, 2, "CAMPO_LIVRE", 20, 25, "Campo Livre"},
                                                                {0, 3, "CODIGO_BANCO", 1, 3, "Banco"}}});
    // Keeps positions 1 to 9, puts ten characters in place of 10 to 19 and goes on from 20. The
    // length stays 44, so the length check cannot answer before the conversion does.
    const std::string letra = std::string(kCodigoItau).substr(0, 9) + "0000A34568" + std::string(kCodigoItau).substr(19);
    const std::string bancoComLetra = "3A1" + std::string(kCodigoItau).substr(3);
    struct Caso {
        const char* nome;
        // The bar-code type stored in the row, which decides how the text is cut.
        long long tipo;
        std::string texto;
        const char* erro;   // in the error form's text
    };
    // The box's exit check reads a code as digits: a sign in the amount is no amount on Enter either.
    const std::string sinal = std::string(kCodigoItau).substr(0, 9) + "-000234568" + std::string(kCodigoItau).substr(19);
    // The position in the message counts from 1 inside the slice, not inside the code: the A is
    // the fifth character of 0000A34568, although it stands at 14 in the whole text.
    const Caso casos[] = {
        {"a letter in the document value", tipoItau, letra, "'0000A34568' não é um número válido: a posição 5 não é um dígito"},
        {"a minus sign in the document value", tipoItau, sinal, "'-000234568' não é um número válido: a posição 1 não é um dígito"},
        {"a letter in a number column cut last", bancoPorUltimo, bancoComLetra, "'3A1' não é um número válido"}};
    int id = 620;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Boleto(++id, 1, "30", 341, c.tipo);
        Exec(std::string("update vorna_fin.titulo_pagar_modalidade set ") + kValoresAntigos +
             " where id_titulo_pagar_modalidade = " + std::to_string(id));
        EditaBoleto(id, [&c](UiDriver& u) {
            u.SetText("edtCodBarBB", c.texto)
                .PressKey(VK_RETURN)
                .ExpectForm("F_Erro")
                .Do("the error shown",
                    [&c](TCustomForm& f) {
                        // The message is looked for in the shown text and the technical text
                        // together, so the test does not depend on which of them carries it. A
                        // form of another class would make the cast throw.
                        const std::string texto =
                            dynamic_cast<TF_Erro&>(f).Memo1->Text() + dynamic_cast<TF_Erro&>(f).sMensagemTecnica;
                        EXPECT_NE(texto.find(c.erro), std::string::npos) << texto;
                    })
                .Click("SpeedButton1")
                .Do("nothing written", [](TCustomForm& f) {
                    ValoresAntigos(f);
                    EXPECT_EQ(Coluna(f, "CARTEIRA").AsString(), "1");
                    // A failed parse must still leave a grid built from the row's old values.
                    EXPECT_FALSE(Grade(f).empty());
                });
        });
    }
}

TEST_F(CodBarBoleto, SlicesOfOneColumnJoinInOrderAsTextOrAsANumber) {
    // The two slices of a column are kept apart by slices of other columns, so joining must go by
    // column over the whole layout and not by neighbours.
    const long long partes = InsereTipoCodBar(Conn(), {341, "Partes", false,
                                                       {{0, 1, "NOSSO_NUMERO", 1, 2, "Nosso Número"},
                                                        {0, 2, "VALOR", 1, 2, "Valor"},
                                                        {0, 3, "VALOR_DOCUMENTO", 1, 4, "Valor do Documento"},
                                                        {0, 4, "CODIGO_BANCO", 5, 3, "Banco"},
                                                        {0, 5, "NOSSO_NUMERO", 3, 2, "Nosso Número"},
                                                        {0, 6, "VALOR", 3, 2, "Valor"},
                                                        {0, 7, "VALOR_DOCUMENTO", 7, 1, "Valor do Documento"}}});
    Boleto(630, 1, "01", 341, partes);
    EditaBoleto(630, [](UiDriver& u) {
        // The furthest slices end at 7 (5 + 3 - 1, and position 7 itself), so seven digits are
        // just enough. In layout order they are cut as 12, 12, 1234, 001, 34, 34 and 1. VALOR
        // takes its digits as whole units, while VALOR_DOCUMENTO reads 1234 as 12,34.
        u.SetText("edtCodBarBB", "1234001").PressKey(VK_RETURN).Do("joined", [](TCustomForm& f) {
            EXPECT_EQ(Coluna(f, "NOSSO_NUMERO").AsString(), "1234");
            // The row's 1000 is cleared first: the two slices make 1234.
            EXPECT_DOUBLE_EQ(Coluna(f, "VALOR").AsFloat(), 1234);
            // "001" in a number column is 1.
            EXPECT_EQ(Coluna(f, "CODIGO_BANCO").AsString(), "1");
            // 12,34 written "0.##" and followed by "1" reads back as 12,341.
            EXPECT_DOUBLE_EQ(Coluna(f, "VALOR_DOCUMENTO").AsFloat(), 12.341);
        });
    });
}

TEST_F(CodBarBoleto, TheGridShowsValuesAsTheyAreAndItsCorrectionsReachTheRow) {
    // The quote and the comment-like marker in the description would break or change a statement
    // that had them pasted in as text.
    const long long tipo = InsereTipoCodBar(Conn(), {341, "Grade", false,
                                                     {{0, 1, "NOSSO_NUMERO", 1, 1, "Nosso Número d'Água /*VALOR_CAMPO*/"},
                                                      {0, 2, "CAMPO_LIVRE", 2, 1, "Campo Livre"},
                                                      {0, 3, "FATOR_VENCIMENTO", 3, 1, "Fator"},
                                                      {0, 4, "VALOR_DOCUMENTO", 4, 1, "Valor"},
                                                      {0, 5, "CODIGO_BANCO", 5, 1, "Banco"}}});
    Boleto(640, 1, "01", 341, tipo);
    // In SQL the doubled quote stands for one, so the row holds D'ÁGUA :X. FATOR_VENCIMENTO and
    // VALOR_DOCUMENTO stay null from the insert, to show how the grid presents a null text and a
    // null number.
    Exec("update vorna_fin.titulo_pagar_modalidade set nosso_numero = 'D''ÁGUA :X', campo_livre = '/*DESCRICAO_CAMPO*/', "
         "codigo_banco = 341 where id_titulo_pagar_modalidade = 640");
    EditaBoleto(640, [](UiDriver& u) {
        // No code is parsed in this test: the grid is read after the type edit is left, and its
        // values are those the row already had.
        u.Focus("dbtTipoCodBarBB")
            .Focus("dbtCodBancoFornBB")
            .Do("quotes and markers unchanged, an empty text one blank, a null number 0",
                [](TCustomForm& f) {
                    EXPECT_EQ(Grade(f), (Linhas{"Nosso Número d'Água /*VALOR_CAMPO*/=D'ÁGUA :X=NOSSO_NUMERO",
                                                "Campo Livre=/*DESCRICAO_CAMPO*/=CAMPO_LIVRE", "Fator= =FATOR_VENCIMENTO",
                                                "Valor=0=VALOR_DOCUMENTO", "Banco=341=CODIGO_BANCO"}));
                })
            .SetText("dbeCampoBoletoBB", "NOVO")
            .Focus("dbtTipoCodBarBB")
            .Do("on leaving the edit", [](TCustomForm& f) { EXPECT_EQ(Coluna(f, "NOSSO_NUMERO").AsString(), "NOVO"); })
            .SelectRow("grdCamposBoletoBB", 2)
            .SetText("dbeCampoBoletoBB", "CORRIGIDO")
            .PressKey(VK_DOWN)
            .Do("on moving to another row",
                [](TCustomForm& f) {
                    // The down key has to do two things: carry the correction of row 2 to its
                    // column, then move the grid to row 3.
                    EXPECT_EQ(Coluna(f, "CAMPO_LIVRE").AsString(), "CORRIGIDO");
                    EXPECT_EQ(Editor(f).Q_Grid->RecNo(), 3);
                })
            .SelectRow("grdCamposBoletoBB", 5)
            .Focus("dbeCampoBoletoBB")
            .PressKey(VK_DOWN)
            .Do("no new grid row",
                [](TCustomForm& f) {
                    // On the last row the down key has nowhere to go. The grid must neither append
                    // a record nor enter an insert state, as an extra row would have no column of
                    // the layout behind it.
                    TQuery& g = *Editor(f).Q_Grid;
                    EXPECT_EQ(g.RecordCount(), 5);
                    EXPECT_EQ(g.State(), TDataSetState::dsBrowse);
                    EXPECT_EQ(g.RecNo(), 5);
                })
            .Do("every row copied", [](TCustomForm& f) {
                // Spoils the five columns, so a right value afterwards can only have come from the
                // grid.
                for (const char* c : {"NOSSO_NUMERO", "CAMPO_LIVRE", "FATOR_VENCIMENTO"}) Coluna(f, c).SetAsString("X");
                Coluna(f, "VALOR_DOCUMENTO").SetAsFloat(99);
                Coluna(f, "CODIGO_BANCO").SetAsInteger(1);
                // Starts from the first row so that ending on row 5 shows the copy went through
                // the whole grid.
                Editor(f).Q_Grid->First();
                Editor(f).SetaValorCampoBoleto(true);
                EXPECT_EQ(Coluna(f, "NOSSO_NUMERO").AsString(), "NOVO");
                EXPECT_EQ(Coluna(f, "CAMPO_LIVRE").AsString(), "CORRIGIDO");
                // The grid's single blank for a null text goes back as null, not as a blank.
                EXPECT_TRUE(Coluna(f, "FATOR_VENCIMENTO").IsNull());
                // A null number does not come back as it was: the grid shows it as 0, and 0 is
                // what the copy writes.
                EXPECT_DOUBLE_EQ(Coluna(f, "VALOR_DOCUMENTO").AsFloat(), 0);
                EXPECT_EQ(Coluna(f, "CODIGO_BANCO").AsString(), "341");
                EXPECT_EQ(Editor(f).Q_Grid->RecNo(), 5);
            });
    });
}

// A NUL typed, pasted or read into the box never reaches the layout's columns: it is refused on
// Enter, on leaving the box with a typed line, and by a modality's exit check.
TEST_F(CodBarBoleto, ACodeWithAControlCharacterIsRefusedBeforeAnythingIsWritten) {
    // Replaces the 21st character and keeps the length at 44, so the length check has nothing to
    // refuse. The NUL is built with a count because a plain "\0" literal would be read as an empty
    // text.
    const std::string codigo = std::string(kCodigoItau).substr(0, 20) + std::string(1, '\0') + std::string(kCodigoItau).substr(21);
    // The same for the typed line, with a DEL at position 31 and the length still 47.
    const std::string linha = std::string(kLinhaItau).substr(0, 30) + "\x7f" + std::string(kLinhaItau).substr(31);
    const char* kCodigo = "Atenção! Código de Barra Incorreto!\rO código de barras tem caracteres de controle.";
    const char* kLinha = "Atenção! Linha Digitável Incorreta!\rA linha digitável tem caracteres de controle.";
    struct Caso {
        const char* nome;
        const char* modalidade;
        int layout;
        std::string texto;
        bool enter;
        const char* caixa;
    };
    // The three cases take the three ways to the check: Enter, the exit with a typed line, and the
    // exit with a bar code under modality 31.
    const Caso casos[] = {
        {"a bar code on Enter", "11", 0, codigo, true, kCodigo},
        {"a typed line on leaving the box", "11", 1, linha, false, kLinha},
        {"a bar code of a modality checked on leaving", "31", 0, codigo, false, kCodigo},
    };
    int id = 630;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Boleto(++id, 1, c.modalidade, 341, tipoItau);
        Exec(std::string("update vorna_fin.titulo_pagar_modalidade set ") + kValoresAntigos +
             " where id_titulo_pagar_modalidade = " + std::to_string(id));
        UiDriver usuario;
        EditaBoleto(usuario, id, [&](UiDriver& u) {
            if (c.layout) u.SelectItem("rgTipoLayoutBB", c.layout);
            u.SetText("edtCodBarBB", c.texto);
            if (c.enter) u.PressKey(VK_RETURN);
            else u.Focus("dbtTipoCodBarBB");
            u.AnswerMessage(mbOK, c.caixa).Do("nothing written, the focus on the box", [](TCustomForm& f) {
                ValoresAntigos(f);
                EXPECT_EQ(Coluna(f, "CARTEIRA").AsString(), "1");
                // Two of the cases tried to move to the type edit; the refusal must bring the
                // focus back to the box. The cast gives both sides of the comparison the same
                // pointer type.
                EXPECT_EQ(f.ActiveControl(), static_cast<TControl*>(Editor(f).Controle<TEdit>("edtCodBarBB")));
            });
        });
        // The refusal is shown once, first; leaving the editor may still ask about saving.
        ASSERT_FALSE(usuario.Messages().empty());
        EXPECT_EQ(usuario.Messages()[0].icon, mtError);
        EXPECT_EQ(std::count_if(usuario.Messages().begin(), usuario.Messages().end(),
                                [&](const MessageRecord& m) { return m.text == c.caixa; }),
                  1)
            << Mensagens(usuario);
    }
}

// The grid's statement carries no value of the row: each is bound, so any text shows as it is.
TEST_F(CodBarBoleto, AValueWithAControlCharacterOrAQuoteShowsInTheGridAsItIs) {
    // Here the description carries a quote and a control character too, so both texts of the grid
    // row are tried.
    const long long tipo = InsereTipoCodBar(Conn(), {341, "Grade", false, {{0, 1, "NOSSO_NUMERO", 1, 1, "Nosso ' Número\x01"}}});
    Boleto(645, 1, "01", 341, tipo);
    // The explicit length 7 keeps the NUL and what follows it: a, quote, NUL, b, 0x1F and two
    // hyphens. Without it the text would end after the quote.
    const std::string valor("a'\0b\x1f--", 7);
    EditaBoleto(645, [&](UiDriver& u) {
        u.Do("a stored value with a NUL", [&](TCustomForm& f) {
            // The value is put straight into the field, where no exit runs, so the grid has to be
            // rebuilt by the call below.
            Coluna(f, "NOSSO_NUMERO").SetAsString(valor);
            Editor(f).MontaGridCamposBoleto();
            EXPECT_EQ(Grade(f), Linhas{"Nosso ' Número\x01=" + valor + "=NOSSO_NUMERO"});
        });
    });
}

TEST_F(CodBarBoleto, TheTypeSearchListsThePayeeBanksTypesAndTheTypeNeedsAPayeeBank) {
    // Row 650 has a payee bank and no type, 651 has neither, and 652 is like 650 but serves the
    // grid checks at the end.
    Boleto(650, 1, "31", 341, 0);
    Boleto(651, 1, "31", 0, 0);
    Boleto(652, 1, "31", 341, 0);
    EditaBoleto(650, [this](UiDriver& u) {
        u.Click("psqTipoCodBarBB")
            .ExpectForm("F_PesquisaGlobal")
            .Do("Itaú's two types",
                [this](TCustomForm& f) {
                    TQuery& q = *static_cast<TF_PesquisaGlobal&>(f).Query;
                    std::vector<long long> tipos;
                    for (q.First(); !q.Eof(); q.Next()) tipos.push_back(q.FieldByName("Código")->AsInteger());
                    // The fixture stores two types for bank 341 and one for 237, which must not be
                    // listed.
                    EXPECT_EQ(tipos.size(), 2u);
                    // More than a check: Locate leaves the query on the second type, and that is
                    // the row B_OK then takes. Moving the cursor after this line would change the
                    // choice.
                    EXPECT_TRUE(q.Locate("Código", Variant(static_cast<int>(outroTipoItau))));
                })
            .Click("B_OK")
            .Do("chosen: its name and its field",
                [this](TCustomForm& f) {
                    EXPECT_EQ(Coluna(f, "ID_TIPO_CODBAR").AsInteger(), outroTipoItau);
                    EXPECT_EQ(Rotulo(f, "lblTipoCodBarBB"), "Só o Valor");
                    // The row has no document value yet, and the grid shows a null number as 0.
                    EXPECT_EQ(Grade(f), Linhas{"Valor=0=VALOR_DOCUMENTO"});
                })
            .SetText("dbtTipoCodBarBB", std::to_string(tipoBradesco))
            .Focus("dbtCodBancoFornBB")
            .Do("another bank's type has no name here", [](TCustomForm& f) { EXPECT_EQ(Rotulo(f, "lblTipoCodBarBB"), ""); })
            .Focus("dbtTipoCodBarBB")
            .PressKey(VK_F3)
            .ExpectForm("F_PesquisaGlobal")
            .Click("B_Cancela")
            .Do("F3 searched, nothing chosen",
                [this](TCustomForm& f) { EXPECT_EQ(Coluna(f, "ID_TIPO_CODBAR").AsInteger(), tipoBradesco); });
    });
    // Leaving the paying bank gives the row the supplier's bank: the test then takes it away.
    const std::string semBanco = "Informe o banco do fornecedor/pagamento para continuar!";
    UiDriver usuario;
    // The driver is the test's own because its messages and forms are looked at after the editor
    // has closed.
    EditaBoleto(usuario, 651, [&semBanco](UiDriver& u) {
        u.Focus("edtCodBarBB")
            .Do("no payee bank", [](TCustomForm& f) { Coluna(f, "CODIGO_BANCO_FORNECEDOR").Clear(); })
            .Click("psqTipoCodBarBB")
            .AnswerMessage(mbOK, semBanco)
            .Do("no list: the type edit's exit asked for the payee bank, its edit focused",
                [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl()->Name(), "dbtCodBancoFornBB"); })
            .Focus("dbtTipoCodBarBB")
            .AnswerMessage(mbOK, semBanco)
            .Do("the payee bank's own exit asks again: the type edit is out of reach",
                [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl()->Name(), "dbtCodBancoFornBB"); });
    });
    // The two requests for the payee bank, and one more answered with mbNo as EditaBoleto leaves
    // the editor. The assertion also guards the indexes below.
    ASSERT_EQ(usuario.Messages().size(), 3u) << usuario.Trail();
    for (int i : {0, 1}) {
        EXPECT_EQ(usuario.Messages()[i].caption, ".:: Advertência ::.");
        EXPECT_EQ(usuario.Messages()[i].icon, mtWarning);
    }
    // A single form was shown, so the click on the search button never opened the list.
    EXPECT_EQ(usuario.FormsShown().size(), 1u) << usuario.Trail();
    // A type whose layout has no fields of the chosen kind empties the grid; no type leaves it.
    EditaBoleto(652, [this](UiDriver& u) {
        // The order of the steps matters. The first type gives the eight bar-code fields; the
        // second has one field, of kind 0, so kind 1 empties the grid and going back to kind 0
        // fills it again. Clearing the type must then leave that last grid as it is.
        u.SetText("dbtTipoCodBarBB", std::to_string(tipoItau))
            .Focus("dbtCodBancoFornBB")
            .Do("the bar code's fields", [](TCustomForm& f) { EXPECT_EQ(Grade(f).size(), kGradeCodigo.size()); })
            .SetText("dbtTipoCodBarBB", std::to_string(outroTipoItau))
            .SelectItem("rgTipoLayoutBB", 1)
            .Do("no typed-line fields", [](TCustomForm& f) { EXPECT_TRUE(Grade(f).empty()); })
            .SelectItem("rgTipoLayoutBB", 0)
            .SetText("dbtTipoCodBarBB", "")
            .Focus("dbtCodBancoFornBB")
            .Do("without a type the grid stays", [](TCustomForm& f) { EXPECT_EQ(Grade(f), Linhas{"Valor=0=VALOR_DOCUMENTO"}); });
    });
}

// The payee bank's exit proposes its default type when the bank changes; a type chosen by hand
// survives while the bank stays, and a bank without a default keeps the type it finds.
TEST_F(CodBarBoleto, APayeeBankBringsItsDefaultTypeOnlyWhenItChangesAndHasOne) {
    // An empty banco marks a step that chooses the type by hand; tipo then serves as its label in
    // the messages.
    struct Passo {
        const char* banco;    // typed in the payee-bank edit, or "" to choose a type by hand
        const char* tipo;     // the type chosen by hand
        long long esperado;   // the row's type afterwards
        const char* nome;     // the type's name shown
    };
    // Starts with neither payee bank nor type, so the first step counts as a change of bank.
    Boleto(660, 1, "31", 0, 0);
    EditaBoleto(660, [this](UiDriver& u) {
        // Each step starts from the state the one before it left. 341 brings its default; the
        // other type is chosen by hand; 341 typed again is no change and keeps it; 237 brings its
        // own default. Bank 104 has no types, so the Bradesco type stays in the row, but its name
        // is blank because it is not a type of that bank.
        const Passo passos[] = {
            {"341", "", tipoItau, "Boleto FEBRABAN"},
            {"", "outro", outroTipoItau, "Só o Valor"},
            {"341", "", outroTipoItau, "Só o Valor"},
            {"237", "", tipoBradesco, "Boleto Bradesco"},
            {"104", "", tipoBradesco, ""},
        };
        for (const Passo& p : passos) {
            // The step by hand also passes through the payee-bank edit and leaves it again, so
            // that edit's exit runs with the bank unchanged and must not bring the default back.
            if (*p.banco) u.SetText("dbtCodBancoFornBB", p.banco).Focus("dbtTipoCodBarBB");
            else u.SetText("dbtTipoCodBarBB", std::to_string(outroTipoItau)).Focus("dbtCodBancoFornBB").Focus("dbtTipoCodBarBB");
            // p is captured by value: passos is local to this lambda, which returns before
            // EditaBoleto hands the driver to Modifica.
            u.Do(std::string("after ") + (*p.banco ? p.banco : p.tipo), [p](TCustomForm& f) {
                EXPECT_EQ(Coluna(f, "ID_TIPO_CODBAR").AsInteger(), p.esperado) << (*p.banco ? p.banco : p.tipo);
                EXPECT_EQ(Rotulo(f, "lblTipoCodBarBB"), p.nome);
            });
        }
    });
}

TEST_F(CodBarBoleto, ThePagForLayoutChoiceNamesTheBoxAndRebuildsTheGridForItsKind) {
    // Takes bank 237 off the CNAB 240 layout the fixture gave it, which is why this test works
    // with other control names than the BB ones.
    Exec("update vorna_fin.banco set leiaute_pagfor = 'CNAB 500' where codigo_banco = 237");
    struct Caso {
        int id, fornecedor;
        const char* banco;   // the payee bank's name shown by its exit
    };
    // The second row has no payee bank: the grid must still be rebuilt from its type, with the
    // bank's name left empty.
    for (const Caso& c : {Caso{670, 341, "Itaú"}, Caso{671, 0, ""}}) {
        SCOPED_TRACE(c.id);
        Boleto(c.id, 237, "31", c.fornecedor, tipoItau);
        EditaBoleto(c.id, [&c](UiDriver& u) {
            // Leaving the paying bank gives the row the supplier's bank: the second row loses it.
            u.Focus("ed_Codigo_Barra")
                .Do("before",
                    [&c](TCustomForm& f) {
                        if (!c.fornecedor) Coluna(f, "CODIGO_BANCO_FORNECEDOR").Clear();
                        // Emptied beforehand, so a name seen after the choice was written by the
                        // choice and is not left from opening the row.
                        Editor(f).Controle<TLabel>("lbbanco")->SetCaption("");
                    })
                .SelectItem("rg_Linha_Barra", 1)
                .Do("typed line", [&c](TCustomForm& f) {
                    EXPECT_EQ(Rotulo(f, "lb_Linha_Barra"), "Linha Digitável");
                    // The typed line has ten grid rows and the bar code eight, so the size is
                    // enough to show which kind was built.
                    EXPECT_EQ(Grade(f).size(), kGradeLinha.size());
                    EXPECT_EQ(Rotulo(f, "lbbanco"), c.banco);
                });
        });
    }
}

// The wallet is a number column: a Sicoob boleto's wallet slice "09" reads back as 9, as
// Oracle's NUMBER gives it, where a text column kept the zero.
TEST_F(CodBarBoleto, AWalletSliceIsStoredAndReadBackAsANumber) {
    // Sicoob 756, value 2.345,68, free field 1 4321 09 0123456 87654321 001 (general digit 3).
    const char* codigo = "75693150000002345681432109012345687654321001";
    // Positions 25 and 26 of the code are the "09", after the first 19 digits, the 1 and the 4321.
    const long long tipo = InsereTipoCodBar(Conn(), {756, "Boleto Sicoob", true, {{0, 1, "CARTEIRA", 25, 2, "Carteira"}}});
    Boleto(680, 756, "30", 756, tipo);
    EditaBoleto(680, [&](UiDriver& u) {
        u.SetText("EdtCodBarraSicoob", codigo).PressKey(VK_RETURN).Do("the wallet", [](TCustomForm& f) {
            EXPECT_EQ(Grade(f), Linhas{"Carteira=9=CARTEIRA"});
            EXPECT_EQ(Coluna(f, "CARTEIRA").AsString(), "9");
            // The value 9 alone could come from a text column that dropped the zero; the field's
            // type shows that the column is a number.
            EXPECT_NE(Coluna(f, "CARTEIRA").DataType(), ftString);
        });
    });
    // Written past the editor as the text '09'. The column's affinity in SQLite turns it into the
    // integer 9, so the number comes from the schema and not from the screen's conversion.
    Exec("update vorna_fin.titulo_pagar_modalidade set carteira = '09' where id_titulo_pagar_modalidade = 680");
    EXPECT_EQ(ColunaModalidade(680, "carteira || '/' || typeof(carteira)"), "9/integer");
}

}  // namespace
}  // namespace vorna::test
