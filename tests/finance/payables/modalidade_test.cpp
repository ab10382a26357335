// The payment modality editor: its constant lists, the typed-line conversion, what showing does
// to a row, the PIX key pairs, Banrisul's save rules, the supplier update and a whole new row
// entered through the payable detail.
#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "finance/payables/modalidade_fixture.h"
#include "platform/base/Variant.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna::test {
namespace {

using EditorModalidade = ModalidadeFixture;

// The rows of a query text run on the library's database: each row's columns joined by "|".
std::vector<std::string> LinhasDoSql(const std::string& sql) {
    // The query has no owner, so it lives only for this call, and the rows are copied to strings
    // before it goes.
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    q.Open();
    std::vector<std::string> out;
    // An empty result skips the loop and gives an empty vector, which callers see as a wrong size
    // and not as an error.
    for (; !q.Eof(); q.Next()) {
        std::string linha;
        // The separator goes before a column unless it is the first, so a row of three columns
        // reads "a|b|c" and a row of one column has no bar.
        for (int i = 0; i < q.FieldCount(); ++i) linha += (i ? "|" : "") + q.Fields()[i]->AsString();
        out.push_back(linha);
    }
    return out;
}

// Runs the query texts held by the open editor, so the lists are checked as the database returns
// them, order included. The counts by kind add up to the total: 4 + 13 + 30 + 12 + 12 + 3 + 2 =
// 76.
TEST_F(EditorModalidade, TheGpsCodeListHasItsSeventySixCodesOrderedByDocumentKindAndTheCitibankBranchesTheirEleven) {
    AbreTitulo(100);
    TF_Titulo_Pagar_Detalhe_Modalidade& editor = *F_Titulo_Pagar_Detalhe_Modalidade;
    const std::vector<std::string> gps = LinhasDoSql(editor.SQL_TipoDocUnb);
    ASSERT_EQ(gps.size(), 76u);
    std::map<char, int> porTipo;
    // Starts below the lowest kind, '1', so the first row passes the order check.
    char anterior = '0';
    for (const std::string& l : gps) {
        // The kind is the last column and one character long, so the last character of the joined
        // row is enough to read it. A column added after it in the query would break this.
        const char tipo = l.back();
        // Equal neighbours are allowed; only a step back to a lower kind fails.
        EXPECT_LE(anterior, tipo) << l;
        anterior = tipo;
        ++porTipo[tipo];
    }
    EXPECT_EQ(porTipo, (std::map<char, int>{{'1', 4}, {'2', 13}, {'3', 30}, {'6', 12}, {'7', 12}, {'8', 3}, {'9', 2}}));
    EXPECT_NE(std::find(gps.begin(), gps.end(), "1007|Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP|7"),
              gps.end());
    EXPECT_NE(std::find(gps.begin(), gps.end(), "2100|Empresas em Geral CNPJ|3"), gps.end());
    EXPECT_NE(std::find(gps.begin(), gps.end(), "2208|Empresas em Geral CEI|6"), gps.end());

    const std::vector<std::string> filiais = LinhasDoSql(editor.SQL_FilialCitiBank);
    ASSERT_EQ(filiais.size(), 11u);
    // Reading by position also fixes the order: this branch must be the eighth row.
    EXPECT_EQ(filiais[7], "010|CURITUBA");
    // The text is run with its marks still unreplaced. They come back as the values of a single
    // row, so they must reach the database as string data and not as SQL comments.
    EXPECT_EQ(LinhasDoSql(editor.SQL_Boleto), (std::vector<std::string>{"/*DESCRICAO_CAMPO*/|/*VALOR_CAMPO*/|/*NOME_CAMPO*/"}));
}

// Calls the conversion through the class alone, so it needs neither the fixture nor an open form.
TEST(ModalidadeLinhaDigitavel, TheTypedLineBecomesTheBarCodeWithTheGeneralDigitFifthAndNoFieldDigits) {
    struct Caso {
        const char* linha;
        const char* codigo;
    };
    // The first line splits as 3419 15787 4, 6543211081 8, 2543213000 0, 7, 15000000234568. The
    // code is 3419, then 7, then 15000000234568, then 15787, 6543211081 and 2543213000. The digits
    // 4, 8 and 0 that close the three fields are dropped, which takes 47 characters down to 44.
    for (const Caso& c : {Caso{"34191578746543211081825432130000715000000234568",
                               "34197150000002345681578765432110812543213000"},
                          Caso{"23790123456789012345678901234567891234567890123",
                               "23798912345678901230123467890123457890123456"}}) {
        const std::string codigo = TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodigoBarras(c.linha);
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_EQ(codigo.size(), 44u);
        // The general digit stands at index 32 of the typed line, after the three fields of 10, 11
        // and 11 characters, and moves to index 4 of the code.
        EXPECT_EQ(codigo[4], c.linha[32]);
    }
}

// The steps are scripted on the driver first and run when Adiciona brings up the editor, so the
// checks see the row as it is first shown, before anything is typed.
TEST_F(EditorModalidade, ANewRowTakesTheSuppliersBankBranchAndAccount) {
    UiDriver usuario;
    Editor(usuario).Do("supplier's account", [](TCustomForm& f) {
        EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "341");
        EXPECT_EQ(Campo(f, "CODIGO_AGENCIA_FORNECEDOR"), "812");
        EXPECT_EQ(Campo(f, "DIGITO_AGENCIA_FORNECEDOR"), "1");
        EXPECT_EQ(Campo(f, "CONTA_CORRENTE_FORNECEDOR"), "54321");
        EXPECT_EQ(Campo(f, "DIGITO_CONTA_FORNECEDOR"), "3");
        EXPECT_EQ(Campo(f, "TIPO_CONTA"), "2");
        // The form keeps the payee's bank as a number beside the text column, and the two must
        // agree.
        EXPECT_EQ(Editor(f).NovoCodBanco, 341);
    });
    Sai(usuario);
    Adiciona(usuario);
}

// Modality 45 pays by key and 47 by QR code. Showing such a stored row for editing clears the
// payee account and the other kind's data, while viewing it must change nothing.
TEST_F(EditorModalidade, AStoredPixRowLosesWhatItsKindDoesNotUseAndARowOnlyViewedKeepsAll) {
    Linha(501, 341, "45");
    Linha(502, 341, "47");
    struct Caso {
        int id;
        bool consulta;
        std::map<std::string, std::string> esperado;
    };
    const std::string conta = "CODIGO_BANCO_FORNECEDOR";
    // The rows are stored once, before the loop, and the viewed cases come last. They still find
    // bank 237 and both PIX fields, so this order also proves that leaving the edited cases did
    // not save the clearing.
    for (const Caso& c : {Caso{501, false, {{conta, ""}, {"CONTA_CORRENTE_FORNECEDOR", ""}, {"BANCO_CREDITO", ""},
                                            {"PIX_QRCODE", ""}, {"CHAVE_PIX", "PAGAR@EXEMPLO.COM"}}},
                          Caso{502, false, {{conta, ""}, {"DIGITO_CONTA_FORNECEDOR", ""}, {"TIPO_CHAVE", ""},
                                            {"CHAVE_PIX", ""}, {"PIX_QRCODE", "00020126PIXQR"}}},
                          Caso{501, true, {{conta, "237"}, {"PIX_QRCODE", "00020126PIXQR"}}},
                          Caso{502, true, {{conta, "237"}, {"CHAVE_PIX", "PAGAR@EXEMPLO.COM"}}}}) {
        SCOPED_TRACE(std::to_string(c.id) + (c.consulta ? " viewed" : " edited"));
        UiDriver usuario;
        Editor(usuario).Do("row", [&c](TCustomForm& f) {
            for (const auto& [coluna, valor] : c.esperado) EXPECT_EQ(Campo(f, coluna), valor) << coluna;
        });
        if (c.consulta) {
            // Viewing asks nothing on the way out, so a plain click on the exit button ends the
            // script.
            usuario.Click("B_Sair");
            AbreTitulo(100);
            // ConsultaRegistro shows the record the query stands on, so the query must be moved to
            // the case's row first.
            ASSERT_TRUE(detalhe->Q_Titulo_Modalidade->Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(c.id)));
            F_Titulo_Pagar_Detalhe_Modalidade->ConsultaRegistro(*detalhe->Q_Titulo_Modalidade);
            Confere(usuario);
        } else {
            Sai(usuario);
            Modifica(usuario, c.id);
        }
        // An edited row may raise one question on leaving, because showing it has already changed
        // its data; more than one message means something else went wrong.
        EXPECT_TRUE(usuario.Messages().size() <= 1) << usuario.Trail();
    }
}

// The counterpart of the stored row above: with the same modality 47, a row still being inserted
// keeps the bank data it took from the supplier.
TEST_F(EditorModalidade, ANewQrCodeRowKeepsTheSuppliersBankData) {
    AbreTitulo(100);
    // The current handler is copied before being replaced and is called first by the new one.
    // Without that call the row would lose its defaults, and in the reverse order the defaults
    // could overwrite the "47".
    auto inicial = detalhe->Q_Titulo_Modalidade->AfterInsert;
    detalhe->Q_Titulo_Modalidade->AfterInsert = [inicial](TDataSet* d) {
        inicial(d);
        d->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("47");
    };
    UiDriver usuario;
    Editor(usuario).Do("bank data kept", [](TCustomForm& f) {
        EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "341");
        EXPECT_EQ(Campo(f, "CONTA_CORRENTE_FORNECEDOR"), "54321");
    });
    Sai(usuario);
    // The button is clicked on the detail opened above, since that is the one whose query carries
    // the changed handler.
    detalhe->SpeedButton1->Click();
    Confere(usuario);
}

// Two different locks. A closed invoice disables the saving, new-row and search controls and
// leaves the exit button; title 200, with its separate payee, locks the payee's fields but can
// still be saved.
TEST_F(EditorModalidade, AClosedInvoiceLocksTheEditorAndASeparatePayeeLocksThePayeeData) {
    {
        AbreTitulo(100);
        // Must be set before the editor is shown, as the checks run on the form as it opens.
        detalhe->v_nota_entrada_fechado = 1;
        // This driver ends with the block, before the one for the second half is made.
        UiDriver usuario;
        Editor(usuario).Do("locked", [](TCustomForm& f) {
            TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
            for (const char* nome : {"DBEdit2", "SpeedButton6", "SpeedButton7", "B_Novo", "B_Grava", "B_AtualizaCadForn",
                                     "B_Leitor", "psqBancoItau1", "cxTipoChave"})
                EXPECT_FALSE(e.Controle<TControl>(nome)->Enabled()) << nome;
            EXPECT_TRUE(e.Controle<TDBEdit>("dbCcFornItau")->ReadOnly());
            EXPECT_TRUE(e.B_Sair->Enabled());
        });
        Sai(usuario);
        detalhe->SpeedButton1->Click();
        Confere(usuario);
    }
    UiDriver usuario;
    Editor(usuario).Do("payee locked", [](TCustomForm& f) {
        TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
        EXPECT_FALSE(e.B_AtualizaCadForn->Enabled());
        // Payee fields of several banks' pages are checked, because the lock must reach pages
        // other than the one in view. The grey colour goes together with read-only.
        for (const char* nome : {"dbCcFornItau", "dbeCodBancoFornItau", "edtBanrisulFavorecido", "dbeCnpjCpfFavorecidoBB"}) {
            EXPECT_TRUE(e.Controle<TDBEdit>(nome)->ReadOnly()) << nome;
            EXPECT_EQ(e.Controle<TDBEdit>(nome)->Color, clBtnFace) << nome;
        }
        // The tax reference belongs to the payment and not to the payee, so it stays open and
        // white on the same form.
        EXPECT_FALSE(e.Controle<TDBEdit>("dbeReferenciaTributoSantander")->ReadOnly());
        EXPECT_EQ(e.Controle<TDBEdit>("dbeReferenciaTributoSantander")->Color, clWindow);
        EXPECT_TRUE(e.Controle<TDBRadioGroup>("rgTipoPessoaBB")->ReadOnly());
        // The two search controls differ only by the final 1 in their names, and only that one is
        // locked here; swapping them would reverse both checks.
        EXPECT_FALSE(e.Controle<TControl>("psqBancoItau1")->Enabled());
        EXPECT_TRUE(e.Controle<TControl>("psqBancoItau")->Enabled());
        EXPECT_TRUE(e.B_Grava->Enabled());
    });
    Sai(usuario);
    Adiciona(usuario, 200);
}

// The Itaú row's PIX page without a key yet, its kind chosen.
UiDriver& PaginaPix(UiDriver& usuario, int tipo) {
    // The bank comes first because the launch form list belongs to Itaú's page, and moving the
    // focus makes the form take the typed bank. The key and its kind are then cleared, and the
    // kind is chosen last: clearing after the choice would undo it.
    return usuario.SetText("DBEdit2", "341")
        .Focus("PageControl1")
        .SelectItem("dbFormaLancamentoItau", "PIX TRANSFERÊNCIA")
        .Do("no key yet",
            [](TCustomForm& f) {
                auto& e = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
                // Cleared in the row itself and not through the controls, so a key typed later
                // starts from nothing.
                for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"}) e.MainTable->FieldByName(c)->Clear();
            })
        .SelectItem("cxTipoChave", tipo);
}

// Choosing kind 0 puts +55 in the field, which takes 3 of the 14 characters and leaves 11 for the
// number. Of "119876543219a" the digits 11987654321 fit, while the last 9 and the letter are
// refused.
TEST_F(EditorModalidade, ATelephoneKeyTakesTheCountryCodeAndDigitsOnlyUpToFourteenCharacters) {
    UiDriver usuario;
    PaginaPix(Editor(usuario), 0)
        .TypeText("memoChave", "119876543219a")
        .Do("+55 in front; a twelfth digit and a letter refused",
            [](TCustomForm& f) { EXPECT_EQ(Editor(f).Controle<TDBMemo>("memoChave")->Text(), "+5511987654321"); })
        .SelectItem("cxTipoChave", 3)
        .Do("Itaú's kind change empties the key", [](TCustomForm& f) {
            // A key typed for one kind must not survive under another, and the length limit
            // follows the kind too: 40 characters for kind 3 in place of the telephone's 14.
            EXPECT_EQ(Editor(f).Controle<TDBMemo>("memoChave")->Text(), "");
            EXPECT_EQ(Editor(f).Controle<TDBMemo>("memoChave")->MaxLength, 40);
        });
    Sai(usuario);
    Adiciona(usuario);
}

// The form of the key is checked when the focus leaves the field, so each case moves the focus to
// another control to set it off.
TEST_F(EditorModalidade, AKeyOfTheWrongFormIsRefusedOnLeavingAndAnEmailKeyIsStoredInUpperCase) {
    struct Caso {
        int tipo;
        const char* chave;
        const char* mensagem;
    };
    // The first key has 12 digits, between the two lengths allowed; the second has no @ sign.
    for (const Caso& c : {Caso{2, "123456789012", "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."},
                          Caso{1, "fulano.exemplo.com", "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."}}) {
        SCOPED_TRACE(c.chave);
        UiDriver usuario;
        // After the refusal the focus must be back on the key, so that the user can correct it
        // before going on.
        PaginaPix(Editor(usuario), c.tipo)
            .TypeText("memoChave", c.chave)
            .Focus("cxDBRG_itau_pix")
            .AnswerMessage(mbOK, c.mensagem)
            .Do("the key keeps the focus", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl()->Name(), "memoChave"); });
        Sai(usuario);
        Adiciona(usuario);
        // The refusal is the first message; the second comes up while leaving the editor. The size
        // is asserted before the list is indexed.
        ASSERT_EQ(usuario.Messages().size(), 2u);
        EXPECT_EQ(usuario.Messages()[0].icon, mtError);
    }
    UiDriver usuario;
    // A good key passes the same focus change silently and is saved. Item 1 of the kind list is
    // stored as "02", and the typed small letters become capitals.
    PaginaPix(Editor(usuario), 1).TypeText("memoChave", "fulano@exemplo.com").Focus("cxDBRG_itau_pix").Click("B_Grava");
    Adiciona(usuario);
    EXPECT_EQ(Scalar("select tipo_chave || ' ' || chave_pix from vorna_fin.titulo_pagar_modalidade"),
              "02 FULANO@EXEMPLO.COM");
    EXPECT_TRUE(usuario.Messages().empty()) << usuario.Trail();
}

// Goes through Banrisul's rules in both directions: chamber 009 is refused outside modality 45,
// and modality 45 needs a kind and then a key. Kind 05, the bank data, is accepted with no key,
// and a credit through chamber 018 is not touched by these rules.
TEST_F(EditorModalidade, BanrisulPaysPixOnlyByItsPixKindWithAKindAndAKeyUnlessTheKindIsTheBankData) {
    struct Caso {
        const char* nome;
        const char* modalidade;
        const char* camara;
        const char* tipoChave;   // "null" or a quoted kind
        const char* chave;
        const char* mensagem;    // "" saves
    };
    const std::string pix = "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo ";
    // The chamber, kind and key go into the SQL text as they stand, so a value carries its own
    // quotes and null has none.
    const Caso casos[] = {
        {"PIX chamber with a credit", "01", "'009'", "null", "null",
         "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""},
        {"PIX without a kind", "45", "'009'", "null", "null", ""},
        {"e-mail kind without a key", "45", "'009'", "'02'", "null", ""},
        {"bank data without a key", "45", "'009'", "'05'", "null", ""},
        {"a credit by TED", "01", "'018'", "null", "null", ""},
    };
    // The loop reads its texts from here and not from the cases. The second and third cases have
    // an empty text above but are refused, with messages built from the common beginning. The two
    // arrays are matched by index, so a new case needs an entry in both.
    const std::string esperadas[] = {casos[0].mensagem, pix + "\"Tipo PIX\" prenchido! Por favor verifique",
                                     pix + "\"CHAVE PIX\" prenchido! Por favor verifique", "", ""};
    // The supplier's key is removed so that a row without one cannot be completed from the
    // supplier and pass the rule.
    Exec("update vorna_mat.fornecedor set tipo_chave = null, chave_pix = null");
    int id = 600;
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.nome);
        Linha(++id, 41, c.modalidade);
        // The row is stored with value 1 and the editor changes it to 2, so the stored value tells
        // afterwards whether the save went through.
        Exec(std::string("update vorna_fin.titulo_pagar_modalidade set codigo_compensacao = ") + c.camara +
             ", tipo_chave = " + c.tipoChave + ", chave_pix = " + c.chave + ", valor = 1 where id_titulo_pagar_modalidade = " +
             std::to_string(id));
        UiDriver usuario;
        // Changing the value also gives the save button something to write, whatever the rule
        // under test decides.
        Editor(usuario)
            .Do("a new value", [](TCustomForm& f) { Editor(f).MainTable->FieldByName("VALOR")->SetAsInteger(2); })
            .Click("B_Grava");
        if (!esperadas[i].empty()) {
            // A refused save leaves the editor open on the changed row, so the script must still
            // leave and answer No to the question about saving. An accepted save needs no further
            // step.
            usuario.AnswerMessage(mbOK, esperadas[i]).Click("B_Sair").AnswerMessage(mbNo);   // the row stays edited
        }
        Modifica(usuario, id);
        EXPECT_EQ(ColunaModalidade(id, "valor"), esperadas[i].empty() ? "2" : "1");
        if (!esperadas[i].empty()) {
            ASSERT_FALSE(usuario.Messages().empty());
            EXPECT_EQ(usuario.Messages()[0].caption, ".:: Opção Não Disponível ::.");
            EXPECT_EQ(usuario.Messages()[0].icon, mtInformation);
        }
    }
}

// The three blocks share one database and build on each other: the PIX row leaves the supplier's
// account alone, the credit row then replaces it, and the failed update must leave what the second
// block wrote.
TEST_F(EditorModalidade, TheSupplierUpdateWritesTheKeyOfAPixRowOrTheAccountOfACreditRow) {
    const std::string confirma =
        "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do fornecedor?";
    const std::string colunas = "codigo_banco || '/' || codigo_agencia || '-' || digito_agencia || '/' || "
                                "conta_corrente_fornecedor || '-' || digito_conta_corrente || ' ' || tipo_chave || ' ' || chave_pix";
    // A stored row shown for editing takes the payee's kind as its drawer's: leaving asks about it.
    static const std::string kDrawerTaken = "Dados alterados. Deseja gravar o registro?";
    // Queries the table again at each call, so a check reads what is stored then and not an
    // earlier copy.
    auto fornecedor = [this, &colunas] { return Scalar("select " + colunas + " from vorna_mat.fornecedor where codigo_fornecedor = 10"); };
    {
        Linha(501, 341, "45");
        UiDriver usuario;
        Editor(usuario).Click("B_AtualizaCadForn").AnswerMessage(mbYes, confirma);
        Sai(usuario);
        Modifica(usuario, 501);
        // The row's own account is at bank 237, so the supplier still showing 341/812-1/54321-3
        // proves that a PIX row passes on only the key.
        EXPECT_EQ(fornecedor(), "341/812-1/54321-3 02 PAGAR@EXEMPLO.COM");
        EXPECT_EQ(usuario.Messages().size(), 2u);
    }
    {
        Linha(502, 341, "01");
        UiDriver usuario;
        Editor(usuario)
            .Click("B_AtualizaCadForn")
            .AnswerMessage(mbYes, confirma)
            .AnswerMessage(mbOK, "Dados atualizados!")
            .Click("B_Sair")
            .AnswerMessage(mbNo, kDrawerTaken);
        Modifica(usuario, 502);
        // Now the account comes from the row, while the key and its kind stay as they were.
        EXPECT_EQ(fornecedor(), "237/3456-7/98765-4 02 PAGAR@EXEMPLO.COM");
        // Index 0 is the confirmation, so this is the "Dados atualizados!" message, which is shown
        // with the warning icon.
        EXPECT_EQ(usuario.Messages()[1].icon, mtWarning);
    }
    {
        // The trigger makes an update of the supplier fail inside the database, which reaches the
        // editor's error path. It names the table in its flat form, the one other statements reach
        // as vorna_mat.fornecedor.
        Exec("create trigger fornecedor_recusa before update on VORNA_MAT__FORNECEDOR "
             "begin select raise(abort, 'atualização recusada'); end");
        UiDriver usuario;
        Editor(usuario)
            .Click("B_AtualizaCadForn")
            .AnswerMessage(mbYes, confirma)
            .AnswerMessage(mbOK, "Não foi possível atualizar os dados no cad. do forncedor!")
            .Click("B_Sair")
            .AnswerMessage(mbNo, kDrawerTaken);
        Modifica(usuario, 502);
        // The three are the confirmation, the failure and the question on leaving.
        EXPECT_EQ(usuario.Messages().size(), 3u) << "the failure alone, no \"Dados atualizados!\"";
        for (const MessageRecord& m : usuario.Messages()) EXPECT_NE(m.text, "Dados atualizados!");
        EXPECT_EQ(fornecedor(), "237/3456-7/98765-4 02 PAGAR@EXEMPLO.COM");
    }
}

// Only the paying bank is typed, so the remaining stored values come from the defaults and the
// supplier.
TEST_F(EditorModalidade, ANewCreditRowEnteredThroughThePayableDetailIsStoredWithItsDefaultsAndTheSuppliersAccount) {
    UiDriver usuario;
    Editor(usuario).SetText("DBEdit2", "341").Click("B_Grava");
    Adiciona(usuario);
    EXPECT_TRUE(usuario.Messages().empty()) << usuario.Trail();
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_pagar_modalidade"), "1");
    const std::string id = Scalar("select id_titulo_pagar_modalidade from vorna_fin.titulo_pagar_modalidade");
    EXPECT_EQ(id, "1");
    // Reading nextval uses up a number. Getting 2 right after a row with key 1 shows that the
    // insert took exactly one value from the sequence.
    EXPECT_EQ(Scalar("select vorna_fin.sq_titulo_pagar_modalidade.nextval from dual"), "2") << "the key came from the sequence";
    // One joined string compares the whole row at once: title 100, bank 341, modality 01 with its
    // description, value 1000, index 1, account type 2 and the supplier's account.
    EXPECT_EQ(Scalar("select sequencial_titulo_pagar || ' ' || codigo_banco_modalidade || ' ' || modalidade_pagamento || ' ' || "
                     "descricao_modalidade || ' ' || valor || ' ' || codigo_indice || ' ' || tipo_conta || ' ' || "
                     "codigo_banco_fornecedor || ' ' || codigo_agencia_fornecedor || '-' || digito_agencia_fornecedor || ' ' || "
                     "conta_corrente_fornecedor || '-' || digito_conta_fornecedor from vorna_fin.titulo_pagar_modalidade"),
              "100 341 01 Crédito Conta Corrente 1000 1 2 341 812-1 54321-3");
    // The detail reads its rows again: the new row is there with its paying bank's name.
    ASSERT_EQ(detalhe->Q_Titulo_Modalidade->RecordCount(), 1);
    EXPECT_EQ(detalhe->Q_Titulo_Modalidade->FieldByName("BANCO_MODALIDADE")->AsString(), "Itaú");
}

// The supplier's own account is emptied here, so the query has to go on to the accounts of its
// entity.
TEST_F(EditorModalidade, ARowWithoutPayeeAccountShowsTheSuppliersElseTheFirstActiveAccountOfItsEntity) {
    Exec("insert into vorna_ven.entidade (id_entidade, nome, ativa) values (77, 'ENTIDADE 77', 1)");   // an active supplier
    Exec("update vorna_mat.fornecedor set id_entidade = 77, codigo_banco = null, codigo_agencia = null, "
         "digito_agencia = null, conta_corrente_fornecedor = null, digito_conta_corrente = null where codigo_fornecedor = 10");
    // The inactive account has the lower key, so a query that took the first account without
    // looking at its state would return bank 1 and fail.
    Exec("insert into vorna_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, ativa, codigo_banco, "
         "agencia, digito_agencia, conta, digito_conta) values (1, 77, 0, 1, '1111', '1', '11111', '1')");
    Exec("insert into vorna_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, ativa, codigo_banco, "
         "agencia, digito_agencia, conta, digito_conta) values (2, 77, 1, 33, '2222', '2', '22222', '2')");
    Linha(501, 341, "01");
    // The account digit is left at 9 on purpose. Columns are filled one by one, so the result is
    // 22222-9, with the row's own digit, and not the entity's 22222-2.
    Exec("update vorna_fin.titulo_pagar_modalidade set codigo_banco_fornecedor = null, codigo_agencia_fornecedor = null, "
         "digito_agencia_fornecedor = null, conta_corrente_fornecedor = null, digito_conta_fornecedor = '9'");
    AbreTitulo(100);
    TQuery& q = *detalhe->Q_Titulo_Modalidade;
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsString() + " " + q.FieldByName("CODIGO_AGENCIA_FORNECEDOR")->AsString() +
                  "-" + q.FieldByName("DIGITO_AGENCIA_FORNECEDOR")->AsString() + " " +
                  q.FieldByName("CONTA_CORRENTE_FORNECEDOR")->AsString() + "-" + q.FieldByName("DIGITO_CONTA_FORNECEDOR")->AsString(),
              "33 2222-2 22222-9");
    EXPECT_EQ(q.FieldByName("BANCO_MODALIDADE")->AsString(), "Itaú");
    EXPECT_EQ(q.FieldByName("VALOR_TOTAL_LANCADO")->AsFloat(), 1000);
}

// The modality picks one of four sub-pages and its caption, and also whether the value can be
// typed and the balance-check time is shown.
TEST_F(EditorModalidade, ABradescoPagForRowShowsTheSubPageOfItsModalityAlone) {
    // Stored before the editor opens, which reads the layout into leiaute_pagfor; the rows below
    // rely on it to get these sub-pages.
    Exec("update vorna_fin.banco set leiaute_pagfor = 'CNAB 500' where codigo_banco = 237");
    struct Caso {
        const char* modalidade;
        const char* pagina;
        const char* caption;
        bool valorEditavel;
        bool hora;   // "02" and "31" leave the balance-check time as designed: shown
    };
    int id = 700;
    for (const Caso& c : {Caso{"01", "TabSheet_cc", "Crédito em Conta Corrente", true, false},
                          Caso{"05", "TabSheet_cc", "Crédito em Conta Corrente Real Time", true, true},
                          Caso{"02", "TabSheet_ChequeOp", "Cheque OP", false, true},
                          Caso{"07", "TabSheet_doc", "TED CIP", false, true},
                          Caso{"31", "TabSheet_terceiro", "Título de Terceiro", false, true}}) {
        SCOPED_TRACE(c.modalidade);
        // Each case stores a row under a fresh key. The case is captured by reference, which holds
        // because the checks run before the call returns.
        MostraLinha(++id, 237, c.modalidade, [&c](TCustomForm& f) {
            TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
            EXPECT_TRUE(e.Controle<TTabSheet>("TabBradesco")->TabVisible);
            EXPECT_FALSE(e.Controle<TTabSheet>("TabItau")->TabVisible);
            // All four sub-pages are checked, so one left visible by mistake fails as well as the
            // right one being hidden.
            for (const char* nome : {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp"})
                EXPECT_EQ(e.Controle<TTabSheet>(nome)->TabVisible, std::string(nome) == c.pagina) << nome;
            EXPECT_EQ(e.Controle<TPageControl>("PageControl2")->ActivePage()->Name(), c.pagina);
            EXPECT_EQ(e.Controle<TTabSheet>(c.pagina)->Caption(), c.caption);
            EXPECT_EQ(e.DBEdit1->ReadOnly(), !c.valorEditavel);
            EXPECT_EQ(e.Controle<TPanel>("pnlHoraConsultaSaldo")->Visible(), c.hora);
            EXPECT_EQ(e.leiaute_pagfor, "CNAB 500");
            if (std::string(c.pagina) == "TabSheet_doc") {   // the row's titularity "C" (empty: no choice) offers the DOC purposes
                EXPECT_TRUE(e.Controle<TControl>("rgFinalidadeDocPagFor")->Visible());
                EXPECT_FALSE(e.Controle<TControl>("rgFinalidadeMesmaTitularidadePagFor")->Visible());
            }
        });
    }
}

TEST_F(EditorModalidade, APagForTransferBetweenAccountsOfTheSameHolderOffersItsOwnPurposes) {
    Exec("update vorna_fin.banco set leiaute_pagfor = 'CNAB 500' where codigo_banco = 237");
    // The last argument stores 'D' as the titularity, in contrast to the "C" of the rows above,
    // and the two purpose groups change places.
    MostraLinha(
        721, 237, "08",
        [](TCustomForm& f) {
            TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
            EXPECT_EQ(e.Controle<TTabSheet>("TabSheet_doc")->Caption(), "TED STR");
            EXPECT_FALSE(e.Controle<TControl>("rgFinalidadeDocPagFor")->Visible());
            EXPECT_TRUE(e.Controle<TControl>("rgFinalidadeMesmaTitularidadePagFor")->Visible());
        },
        "campo_livre = 'D'");
}

// Four of the modalities share one credit page, which is told apart by its caption and by which
// payee fields it opens. Only modality 34 shows the two INSS controls.
TEST_F(EditorModalidade, AnHsbcRowShowsItsSubPageAndTheModalityDecidesWhichPayeeDataCanBeTyped) {
    struct Caso {
        const char* modalidade;
        const char* pagina;
        const char* caption;
        bool agencia, conta, finalidade, inss;
    };
    int id = 800;
    // The four flags are read only for rows on TabSheet1, so those given for modality 31 have no
    // effect.
    for (const Caso& c : {Caso{"01", "TabSheet1", "Crédito em Conta Corrente", true, true, true, false},
                          Caso{"02", "TabSheet1", "Crédito Administrativo", true, false, true, false},
                          Caso{"05", "TabSheet1", "Crédito em Conta Poupança", false, true, true, false},
                          Caso{"34", "TabSheet1", "Arrecadação de Tributos Federeais", false, false, false, true},
                          Caso{"31", "TabSheet2", "Liquidação de Títulos em Carteira em outros Bancos", true, true, true, false}}) {
        SCOPED_TRACE(c.modalidade);
        MostraLinha(++id, 399, c.modalidade, [&c](TCustomForm& f) {
            TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
            EXPECT_TRUE(e.Controle<TTabSheet>("TabHSBC")->TabVisible);
            for (const char* nome : {"TabSheet1", "TabSheet2"})
                EXPECT_EQ(e.Controle<TTabSheet>(nome)->TabVisible, std::string(nome) == c.pagina) << nome;
            EXPECT_EQ(e.Controle<TTabSheet>(c.pagina)->Caption(), c.caption);
            if (std::string(c.pagina) != "TabSheet1") return;   // the boleto page leaves the credit page alone
            // The branch number and its companion field must lock together, and the colour must
            // follow; this page marks a locked field with clMenu and not clBtnFace.
            for (const char* nome : {"DBEdit7", "DBEdit9"}) {
                EXPECT_EQ(e.Controle<TDBEdit>(nome)->ReadOnly(), !c.agencia) << nome;
                EXPECT_EQ(e.Controle<TDBEdit>(nome)->Color, c.agencia ? clWhite : clMenu) << nome;
            }
            EXPECT_EQ(e.Controle<TDBEdit>("DBEdit8")->ReadOnly(), !c.conta);
            EXPECT_EQ(e.Controle<TCustomRadioGroup>("rgFinalidadeHSBC")->ReadOnly(), !c.finalidade);
            EXPECT_EQ(e.Controle<TDBEdit>("DBEdit11")->Visible(), c.inss);
            EXPECT_EQ(e.Controle<TSpeedButton>("SpeedButton9")->Visible(), c.inss);
        });
    }
}

// With the return flag set, the row already exists when the editor opens. The editor therefore
// offers no new row, and its save button stores the one it was given.
TEST_F(EditorModalidade, ForAReturnOfGoodsTheDetailInsertsTheRowItselfAndTheEditorPostsIt) {
    AbreTitulo(100);
    // Set after the title is opened and before the button is clicked, as the click is what inserts
    // the row.
    lista->utiliza_devolucao = true;
    UiDriver usuario;
    Editor(usuario)
        .Do("no new row from the editor", [](TCustomForm& f) { EXPECT_FALSE(Editor(f).B_Novo->Enabled()); })
        .SetText("DBEdit2", "341")
        .Click("B_Grava");
    detalhe->SpeedButton1->Click();
    Confere(usuario);
    EXPECT_EQ(Scalar("select codigo_banco_modalidade || ' ' || valor from vorna_fin.titulo_pagar_modalidade"), "341 1000");

    // No answer is scripted, so a question on deleting would show up in this driver's messages.
    UiDriver exclui;   // deleting asks nothing for a return of goods
    ASSERT_EQ(detalhe->Q_Titulo_Modalidade->RecordCount(), 1);
    detalhe->SpeedButton3->Click();
    EXPECT_TRUE(exclui.Messages().empty()) << exclui.Trail();
}

// The title is opened after the row is stored, so that the detail's query already holds it when
// the delete button is clicked.
TEST_F(EditorModalidade, DeletingARowAsksFirstAndRemovesItFromTheTable) {
    Linha(501, 341, "01");
    AbreTitulo(100);
    UiDriver usuario;
    // The answer is given ahead because the question comes up inside the click, which returns only
    // once it is answered.
    usuario.AnswerMessage(mbYes, "Deseja excluir registro?");
    detalhe->SpeedButton3->Click();
    Confere(usuario);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_pagar_modalidade"), "0");
    // The open query must drop the row too, or the detail would go on showing a deleted record.
    EXPECT_EQ(detalhe->Q_Titulo_Modalidade->RecordCount(), 0);
}

}  // namespace
}  // namespace vorna::test
