// The bar-code types of a bank and their fields through the bank detail's tab: one default type
// per bank, the grouped field list, the order of new fields, the check of a field's column, the
// deletion of a type with its fields, the copy of a type to another bank, and a whole session of a
// user registering a bank with its default type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "banco_fixture.h"
#include "finance/payables/U_Config_Boleto.h"
#include "finance/payables/U_Copia_Config_Boleto.h"
#include "finance/payables/U_TipoCodBar.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/cxGrid.h"
#include "support/codbar_fixture.h"

namespace vorna::test {

namespace {

// These tests script a user at the bank forms and then check what reached the database. A UiDriver
// first collects the steps; AbreCadastro, or ShowModal on a single dialog, then runs them, so
// values gathered inside a Do step can be read only after that call. Clicks and ExpectForm follow
// the stack of open dialogs, and each dialog opened has to be closed again, which is why many
// scripts end in several B_Sair clicks.
class CodBar : public BancoFixture {
protected:
    // A type of three bar-code fields for the bank.
    long long TipoDeTresCampos(int banco) {
        // The type is not a default one, so it can stand beside a default type of the same bank.
        TLayoutCodBar tipo{banco, "Três Campos", false, {}};
        // The counter serves both as order and as position: field 2 is order 2 and takes the
        // single character at position 2 of CAMPO_LIVRE, described as "Parte 2".
        for (int i = 1; i <= 3; ++i) tipo.campos.push_back({0, i, "CAMPO_LIVRE", i, 1, "Parte " + std::to_string(i)});
        return InsereTipoCodBar(Conn(), tipo);
    }
    // The steps up to the field dialog of a new type of the bank.
    static UiDriver& NovoCampo(UiDriver& usuario, int banco, const char* tipo) {
        // The script stops with the field dialog on top and the type dialog and bank detail still
        // open below it. The caller has to close all of them, and the main list as well.
        return AlteraBanco(usuario, banco)
            .SelectItem("PageControl1", "Tipos de Códigos de Barra")
            .Click("B_AdicionaTipo")
            .ExpectForm("F_TipoCodBar")
            .SetText("DBE_Descricao", tipo)
            .Click("B_AdicionaCampo")
            .ExpectForm("F_Config_Boleto");
    }
    // The cast is unchecked: use it only in a step that runs while F_TipoCodBar is the current
    // form, after its ExpectForm.
    static TF_TipoCodBar& Tipo(TCustomForm& f) { return static_cast<TF_TipoCodBar&>(f); }
    // Reads the record being edited in the field dialog, not the stored row. A null comes back as
    // "<null>", so a test can tell a column never filled from one holding text.
    static std::string Campo(TCustomForm& f, const char* campo) {
        TField* c = static_cast<TF_Config_Boleto&>(f).DS_Config_Boleto->DataSet()->FieldByName(campo);
        return c->IsNull() ? "<null>" : c->AsString();
    }
};

TEST_F(CodBar, ABankHasOneDefaultTypeDrawnInBlue) {
    InsereTipoCodBar(Conn(), BoletoFebraban());
    // The refusal must leave the new record in insert state. The user can then untick the box and
    // save the same record, without typing the description again.
    const std::string recusa = "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.";
    UiDriver usuario;
    AlteraBanco(usuario, 341)
        .SelectItem("PageControl1", "Tipos de Códigos de Barra")
        .Click("B_AdicionaTipo")
        .ExpectForm("F_TipoCodBar")
        .SetText("DBE_Descricao", "Concessionária")
        .Check("DBCB_Padrao")
        .Click("B_Grava")
        .AnswerMessage(mbOK, recusa)
        .Do("continua aberto", [](TCustomForm& f) { EXPECT_EQ(Tipo(f).DS_TipoCodBar->DataSet()->State(), dsInsert); })
        .Check("DBCB_Padrao", false)
        .Click("B_Grava")
        .Do("o padrão em azul", [](TCustomForm& f) {
            TDBGrid& grade = *Detalhe(f).DBGrid_TipoCodBar;
            TQuery& tipos = *Detalhe(f).Q_TipoCodBar;
            // The row number of the default type is kept because CellStyle addresses a row by
            // number, while the cursor has to move elsewhere before the blue can be seen.
            ASSERT_TRUE(tipos.Locate("ID_TIPO_CODBAR", Variant(1)));
            const int padrao = tipos.RecNo();
            // The selection colour wins over the blue, so the default type is drawn white as long
            // as it is the current row.
            EXPECT_EQ(grade.CurrentCellStyle(1).FontColor, clWhite);   // the selected row
            ASSERT_TRUE(tipos.Locate("DESCRICAO", Variant("Concessionária")));
            EXPECT_EQ(grade.CellStyle(padrao, 1).FontColor, clBlue);
            EXPECT_EQ(grade.CurrentCellStyle(1).FontColor, clWindowText);
            // B_ModificaTipo opens the current record, so the cursor has to return to the default
            // type. The steps that follow untick its box, tick it again and save: the search for
            // another default must not count the type being edited.
            tipos.SetRecNo(padrao);
        })
        .Click("B_ModificaTipo")
        .ExpectForm("F_TipoCodBar")
        .Check("DBCB_Padrao", false)
        .Check("DBCB_Padrao", true)
        .Click("B_Grava")
        .Click("B_Sair")
        .Click("B_Sair");
    AbreCadastro(usuario);
    // Exactly one message in the whole session proves that saving the default type a second time
    // was accepted without a refusal.
    ASSERT_EQ(usuario.Messages().size(), 1u);
    EXPECT_EQ(usuario.Messages()[0].caption, ".:: Informação ::.");
    EXPECT_EQ(usuario.Messages()[0].icon, mtInformation);
    EXPECT_EQ(Scalar("select DESCRICAO from VORNA_FIN.TIPO_CODBAR where CODIGO_BANCO = 341 and CODIGO_BARRA_PADRAO = 1"),
              "Boleto FEBRABAN");
    // An unticked box is stored as 0, not as null.
    EXPECT_EQ(Scalar("select CODIGO_BARRA_PADRAO from VORNA_FIN.TIPO_CODBAR where DESCRICAO = 'Concessionária'"), "0");
}

TEST_F(CodBar, TheFieldListShowsBothKindsOfCodeAsExpandedGroups) {
    InsereTipoCodBar(Conn(), BoletoFebraban());
    // Both results live outside the script because the form's grid is gone by the time the
    // assertions run.
    std::vector<std::string> grupos;
    std::string descarga;
    UiDriver usuario;
    AlteraBanco(usuario, 341)
        .SelectItem("PageControl1", "Tipos de Códigos de Barra")
        .Click("B_ModificaTipo")
        .ExpectForm("F_TipoCodBar")
        .Do("grupos", [&](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Tipo de CodBar");
            // The view mixes group rows with record rows. Only the group rows are kept, as text,
            // record count and a sign for expanded or collapsed, for example "Código Barra 6 +".
            for (const TcxGridViewRow& r : Tipo(f).cxGrid_CamposDBBandedTableView1->ViewRows())
                if (r.IsGroup) grupos.push_back(r.Text + " " + std::to_string(r.RecordCount) + (r.Expanded ? " +" : " -"));
            descarga = Dump(f);
        })
        .Click("B_Sair")
        .Click("B_Sair")
        .Click("B_Sair");
    AbreCadastro(usuario);
    EXPECT_EQ(grupos, (std::vector<std::string>{"Código Barra 6 +", "Linha Digitável 8 +"}));
    EXPECT_NE(descarga.find("\"Código Barra\" (6, expanded), \"Linha Digitável\" (8, expanded)"), std::string::npos) << descarga;
}

TEST_F(CodBar, ANewFieldTakesTheNextOrderOfTheTypesBarCodeFields) {
    // One field to enter: its column, the item of the kind radio group (0 bar code, 1 typed line)
    // and the order the dialog must propose before anything is typed.
    struct TNovoCampo {
        const char* nome;
        int tipo;
        const char* ordem;
    };
    UiDriver usuario;
    NovoCampo(usuario, 237, "Boleto");
    // Three bar-code fields, then one whose kind changes to the typed line: it keeps its number.
    const TNovoCampo campos[] = {{"CODIGO_BANCO", 0, "1"}, {"MOEDA", 0, "2"}, {"FATOR_VENCIMENTO", 0, "3"}, {"CAMPO_LIVRE", 1, "4"}};
    // B_Novo stores a field and starts the next in the same dialog. The last field uses B_Grava
    // instead, which closes the dialog and returns to the type.
    for (const TNovoCampo& c : campos) {
        // The lambda holds c by reference and runs long after the loop. That works because c names
        // an element of campos, which lives until the end of the test; a loop over copies would
        // leave it dangling.
        usuario.Do(std::string("ordem de ") + c.nome, [&c](TCustomForm& f) {
                   EXPECT_EQ(Campo(f, "ORDEM"), c.ordem);
                   EXPECT_EQ(Campo(f, "TIPO"), "0");
               })
            .SetText("DBE_Campo", c.nome)
            .SetText("DBE_Posicao", "1")
            .SetText("DBE_Tamanho", "3")
            .SelectItem("DBRG_Tipo", c.tipo)
            .Do("descrição copiada", [&c](TCustomForm& f) {
                // Leaving the column name fills the empty description with the same text.
                EXPECT_EQ(Campo(f, "DESCRICAO"), c.nome);
                EXPECT_EQ(Campo(f, "ORDEM"), c.ordem);
            })
            .Click(&c == &campos[3] ? "B_Grava" : "B_Novo");
    }
    // This first B_Grava belongs to the type dialog. The second type then shows that numbering
    // starts again at 1 for each type, although the bank already has fields up to 4. Its field is
    // abandoned by answering No.
    usuario.Click("B_Grava")
        .Click("B_AdicionaTipo")
        .ExpectForm("F_TipoCodBar")
        .SetText("DBE_Descricao", "Outro")
        .Click("B_AdicionaCampo")
        .ExpectForm("F_Config_Boleto")
        .Do("primeiro campo do tipo", [](TCustomForm& f) { EXPECT_EQ(Campo(f, "ORDEM"), "1"); })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Sair")
        .Click("B_Sair")
        .Click("B_Sair");
    AbreCadastro(usuario);
    EXPECT_EQ(Linhas("select NOME_CAMPO || '=' || ORDEM || '/' || TIPO from VORNA_FIN.CONFIG_BOLETO order by SEQUENCIAL_CONFIG_BOLETO"),
              "CODIGO_BANCO=1/0 MOEDA=2/0 FATOR_VENCIMENTO=3/0 CAMPO_LIVRE=4/1");
    // The abandoned field of "Outro" left no row, so all stored fields belong to the first type.
    EXPECT_EQ(Scalar("select count(distinct ID_TIPO_CODBAR) from VORNA_FIN.CONFIG_BOLETO"), "1");
    EXPECT_EQ(Conta("VORNA_FIN.CONFIG_BOLETO where CODIGO_BANCO is not null"), 0);   // left to the copy
    // "Outro" was never saved with B_Grava, yet it is stored: opening the field dialog writes the
    // type first, since a field needs the identifier of its type.
    EXPECT_EQ(Conta("VORNA_FIN.TIPO_CODBAR where CODIGO_BANCO = 237"), 2);
}

TEST_F(CodBar, AFieldNamesAColumnOfTheModalityTableExactlyAsTheCatalogueHasIt) {
    std::vector<std::string> colunas;
    UiDriver usuario;
    NovoCampo(usuario, 237, "Boleto");
    // The names tried are one in lower case, one unknown, and one whose quotes would change the
    // meaning of a query that had the text pasted in. All three must get the same plain message.
    for (const char* nome : {"valor", "XYZ", "X' OR '1'='1"})
        usuario.SetText("DBE_Campo", nome)
            .Focus("DBE_Descricao")
            .AnswerMessage(mbOK, "Nome de Campo Inválido!")
            .Do(std::string("saiu de ") + nome, [](TCustomForm& f) {
                // The refusal does not hold the user in the box: the focus moves on, but the
                // description stays null because only an accepted name is copied.
                EXPECT_EQ(f.ActiveControl()->Name(), "DBE_Descricao");
                EXPECT_EQ(Campo(f, "DESCRICAO"), "<null>");
            });
    // The last refused name is still in the box, so B_Grava has to check it again and keep the
    // dialog open.
    usuario.SetText("DBE_Posicao", "20")
        .SetText("DBE_Tamanho", "25")
        .Click("B_Grava")
        .AnswerMessage(mbOK, "Nome de Campo Inválido!")
        .Click("B_PesquisaCampo")
        .ExpectForm("F_PesquisaGlobal")
        .Do("colunas", [&](TCustomForm&) {
            // The search form is reached through its global pointer, valid here because the step
            // runs while that form is open. The names are copied out for the checks after the
            // session.
            TQuery& q = *F_PesquisaGlobal->Query;
            EXPECT_EQ(q.Fields()[0]->FieldName(), "Nome do Campo");
            colunas = Coluna(q, 0);
            // Locate makes MOEDA the current row, and B_OK hands the current row back to the field
            // dialog.
            ASSERT_TRUE(q.Locate("Nome do Campo", Variant("MOEDA")));
        })
        .Click("B_OK")
        .Do("escolhida", [](TCustomForm& f) { EXPECT_EQ(Campo(f, "NOME_CAMPO"), "MOEDA"); })
        .SetText("DBE_Campo", "CAMPO_LIVRE")
        .Focus("DBE_Descricao")
        .Do("descrição", [](TCustomForm& f) { EXPECT_EQ(Campo(f, "DESCRICAO"), "CAMPO_LIVRE"); })
        .Click("B_Grava")
        .Click("B_Sair")
        .Click("B_Sair")
        .Click("B_Sair");
    AbreCadastro(usuario);
    for (const MessageRecord& m : usuario.Messages()) EXPECT_EQ(m.icon, mtError) << m.text;
    // No error form may appear: the name with quotes has to be refused by the check, not by a
    // failing query.
    for (const std::string& f : usuario.FormsShown()) EXPECT_EQ(f.find("F_Erro"), std::string::npos);
    EXPECT_NE(std::find(colunas.begin(), colunas.end(), "CAMPO_LIVRE"), colunas.end());
    // The table's own key column is offered too, so the list is not narrowed to columns that look
    // useful for a bar code.
    EXPECT_NE(std::find(colunas.begin(), colunas.end(), "ID_TITULO_PAGAR_MODALIDADE"), colunas.end());
    EXPECT_EQ(Scalar("select NOME_CAMPO || ' ' || DESCRICAO || ' ' || POSICAO || ' ' || TAMANHO from VORNA_FIN.CONFIG_BOLETO"),
              "CAMPO_LIVRE CAMPO_LIVRE 20 25");
}

TEST_F(CodBar, DeletingATypeAsksForItsFieldsFirstAndRemovesThemAtOnce) {
    {
        // A bank without types gets a warning instead of a question. The block ends this driver
        // before the cases below create their own.
        UiDriver usuario;
        AlteraBanco(usuario, 1)
            .SelectItem("PageControl1", "Tipos de Códigos de Barra")
            .Click("B_ExcluiTipo")
            .AnswerMessage(mbOK, "Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!")
            .Click("B_Sair")
            .Click("B_Sair");
        AbreCadastro(usuario);
        EXPECT_EQ(usuario.Messages()[0].caption, ".:: Advertência ::.");
        EXPECT_EQ(usuario.Messages()[0].icon, mtWarning);
    }
    // The answers in the order the questions come, then the types and fields that must remain.
    struct Caso {
        std::vector<TMsgDlgBtn> respostas;
        int tipos, campos;
    };
    const std::string pergunta = "Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para poder continuar?";
    // No to the first question keeps 1 type and 3 fields. Yes then No leaves 1 type and 0 fields,
    // because the fields are deleted on the first answer and a later No does not bring them back.
    // Yes twice leaves nothing.
    for (const Caso& c : {Caso{{mbNo}, 1, 3}, Caso{{mbYes, mbNo}, 1, 0}, Caso{{mbYes, mbYes}, 0, 0}}) {
        // The trace number tells the cases apart: 11, 21 and 20.
        SCOPED_TRACE(c.respostas.size() * 10 + c.tipos);
        // Earlier cases leave rows behind, so each one starts from empty tables and a single type
        // with three fields.
        Exec("delete VORNA_FIN.CONFIG_BOLETO");
        Exec("delete VORNA_FIN.TIPO_CODBAR");
        TipoDeTresCampos(341);
        UiDriver usuario;
        AlteraBanco(usuario, 341).SelectItem("PageControl1", "Tipos de Códigos de Barra").Click("B_ExcluiTipo");
        usuario.AnswerMessage(c.respostas[0], pergunta);
        // The second question comes only after a Yes to the first, so it is scripted only when the
        // case has an answer for it.
        if (c.respostas.size() > 1) usuario.AnswerMessage(c.respostas[1], "Deseja excluir registro?");
        usuario.Click("B_Sair").Click("B_Sair");
        AbreCadastro(usuario);
        EXPECT_EQ(usuario.Messages()[0].caption, ".:: Confirmação ::.");
        EXPECT_EQ(usuario.Messages()[0].icon, mtConfirmation);
        EXPECT_EQ(Conta("VORNA_FIN.TIPO_CODBAR"), c.tipos);
        EXPECT_EQ(Conta("VORNA_FIN.CONFIG_BOLETO"), c.campos);
    }
}

TEST_F(CodBar, ATypeIsCopiedWithItsFieldsToAnExistingBankOnly) {
    const long long origem = InsereTipoCodBar(Conn(), BoletoFebraban());
    UiDriver usuario;
    AlteraBanco(usuario, 341)
        .SelectItem("PageControl1", "Tipos de Códigos de Barra")
        .Click("B_CopiaTipo")
        .ExpectForm("F_Copia_Config_Boleto")
        .Do("origem", [](TCustomForm& f) {
            auto& copia = static_cast<TF_Copia_Config_Boleto&>(f);
            EXPECT_EQ(f.Caption(), "Copiar Configuração do Boleto de um Banco para Outro");
            EXPECT_EQ(copia.Label_BancoOrigem->Caption(), "341 - Itaú");
            EXPECT_EQ(copia.Label_TipoOrigem->Caption(), "1 - Boleto FEBRABAN");
        })
        .SetText("E_BancoDestino", "999")
        .Click("B_OK")
        .AnswerMessage(mbOK, "Banco Destino informado (999) não encontrado !\rInforme um Banco válido!")
        .Do("continua aberto", [&](TCustomForm& f) {
            // An unknown bank keeps the dialog open with the focus back on the number, and nothing
            // has been written yet.
            EXPECT_EQ(f.ModalResult, mrNone);
            EXPECT_EQ(f.ActiveControl()->Name(), "E_BancoDestino");
            EXPECT_EQ(Conta("VORNA_FIN.TIPO_CODBAR"), 1);
        })
        .SetText("E_BancoDestino", "237")
        .Do("nome do destino", [](TCustomForm& f) {
            // Taking the focus off the edit makes it finish its input, so the name of the bank is
            // there to read.
            f.SetActiveControl(nullptr);
            EXPECT_EQ(static_cast<TF_Copia_Config_Boleto&>(f).Label_NomeBancoDestino->Caption(), "Bradesco");
        })
        .Click("B_OK")
        .Do("o tipo de origem continua o atual", [](TCustomForm& f) {
            // The copy must not move the detail's cursor: the user is still on the type of bank
            // 341.
            EXPECT_EQ(Detalhe(f).Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsInteger(), 1);
        })
        .Click("B_Sair")
        .Click("B_Sair");
    AbreCadastro(usuario);
    // The origin is the default type of its bank, but the copy is stored with 0, so it cannot
    // become a second default at the destination.
    EXPECT_EQ(Scalar("select DESCRICAO || ' ' || CODIGO_BARRA_PADRAO from VORNA_FIN.TIPO_CODBAR where CODIGO_BANCO = 237"),
              "Boleto FEBRABAN 0");
    const std::string copiado = Scalar("select ID_TIPO_CODBAR from VORNA_FIN.TIPO_CODBAR where CODIGO_BANCO = 237");
    EXPECT_NE(copiado, std::to_string(origem));
    // Every field of the origin has one copy of the destination bank, order, column and slice kept.
    EXPECT_EQ(Conta("VORNA_FIN.CONFIG_BOLETO where ID_TIPO_CODBAR = " + copiado + " and CODIGO_BANCO = 237"), 14);
    // The join pairs each original with a copy equal in all six columns. A lost or altered field
    // would bring the count below 14.
    EXPECT_EQ(Conta("VORNA_FIN.CONFIG_BOLETO o join VORNA_FIN.CONFIG_BOLETO c on c.ID_TIPO_CODBAR = " + copiado +
                    " and c.ORDEM = o.ORDEM and c.TIPO = o.TIPO and c.NOME_CAMPO = o.NOME_CAMPO and c.POSICAO = o.POSICAO"
                    " and c.TAMANHO = o.TAMANHO and c.DESCRICAO = o.DESCRICAO where o.ID_TIPO_CODBAR = " + std::to_string(origem)),
              14);
}

TEST_F(CodBar, AFailingCopyLeavesNothingAndInsideACallersTransactionOnlyItsOwnWorkGoes) {
    const long long origem = InsereTipoCodBar(Conn(), BoletoFebraban());
    // Runs the copy dialog alone, giving it the origin that the bank detail would otherwise
    // supply. An empty mensagem means that no message is expected. The dialog ends with mrOk even
    // when the copy fails, so the result does not tell success; the tables do.
    auto copia = [&](const char* destino, const char* mensagem) {
        TF_Copia_Config_Boleto f;
        f.codigoBancoOrigem = 341;
        f.idTipoCodBarOrigem = static_cast<double>(origem);
        UiDriver usuario;
        usuario.SetText("E_BancoDestino", destino).Click("B_OK");
        if (*mensagem) usuario.AnswerMessage(mbOK, mensagem);
        EXPECT_EQ(f.ShowModal(), mrOk);
        EXPECT_FALSE(usuario.Failed()) << usuario.Failure();
        EXPECT_EQ(usuario.StepsLeft(), 0);
    };
    TDatabase& db = *DataModule_Library->Database1;
    // Inside the caller's transaction the copy keeps it open and leaves its fate to the caller.
    db.StartTransaction();
    // This update stands for the caller's own work, to be told apart from the work of the copy.
    Exec("update VORNA_FIN.BANCO set HOME_PAGE = 'www.bb.com.br' where CODIGO_BANCO = 1");
    copia("1", "");
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(Conta("VORNA_FIN.CONFIG_BOLETO where CODIGO_BANCO = 1"), 14);
    db.Rollback();
    // The copy did not commit by itself: the caller's rollback takes the 14 fields and their type
    // away.
    EXPECT_EQ(Conta("VORNA_FIN.TIPO_CODBAR where CODIGO_BANCO = 1"), 0);

    // Without this sequence new fields get no number, so every copy from here on fails.
    Exec("drop sequence VORNA_FIN.SQ_CONFIG_BOLETO");
    copia("237", "Problemas ao Copiar Tipo. Processo Cancelado!\r\r");
    // With no transaction of the caller, the copy opens its own and must close it after the
    // failure. Only the original type remains.
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Conta("VORNA_FIN.TIPO_CODBAR"), 1);
    db.StartTransaction();
    Exec("update VORNA_FIN.BANCO set HOME_PAGE = 'www.bb.com.br' where CODIGO_BANCO = 1");
    copia("237", "Problemas ao Copiar Tipo. Processo Cancelado!\r\r");
    // Commit needs an open transaction, so the test stops here if the failing copy ended the
    // caller's.
    ASSERT_TRUE(db.InTransaction());
    db.Commit();
    // After the commit the caller's update is stored while no half-copied type is: the copy undid
    // only its own part.
    EXPECT_EQ(Conta("VORNA_FIN.TIPO_CODBAR"), 1);
    EXPECT_EQ(Banco(1, "HOME_PAGE"), "www.bb.com.br");
}

TEST_F(CodBar, AUserRegistersABankAndItsDefaultTypeWithThreeFields) {
    UiDriver usuario;
    usuario.ExpectForm("F_Banco")
        .Click("B_Novo")
        .ExpectForm("F_Banco_Detalhe")
        .SetText("DBE_CodigoBanco", "422")
        .SetText("DBE_Nome", "Banco Safra S.A.")
        .SelectItem("PageControl1", "Pagamento Eletrônico")
        .SetText("DBE_RemessaPagamento", "safra")
        .TypeText("DBE_CodigoISPB", "58160789")
        .Click("B_Grava")
        .Do("o novo banco", [](TCustomForm& f) {
            // After the save the list stands on the new bank, so the B_Altera that follows edits
            // bank 422 and not the row that was current before.
            EXPECT_EQ(static_cast<TF_Banco&>(f).Q_Banco->FieldByName("CODIGO_BANCO")->AsInteger(), 422);
        })
        .Click("B_Altera")
        .ExpectForm("F_Banco_Detalhe")
        .SelectItem("PageControl1", "Tipos de Códigos de Barra")
        .Click("B_AdicionaTipo")
        .ExpectForm("F_TipoCodBar")
        .SetText("DBE_Descricao", "Boleto Safra")
        .Check("DBCB_Padrao");
    // Each field starts where the one before it ends: 1, then 1 + 3 = 4, then 4 + 1 = 5. The last
    // check expects these positions.
    int posicao = 1;
    for (auto [campo, tamanho] : {std::pair{"CODIGO_BANCO", 3}, {"MOEDA", 1}, {"DIGITO_CODIGO_BARRA", 1}}) {
        usuario.Click("B_AdicionaCampo")
            .ExpectForm("F_Config_Boleto")
            .SetText("DBE_Campo", campo)
            .SetText("DBE_Posicao", std::to_string(posicao))
            .SetText("DBE_Tamanho", std::to_string(tamanho))
            .Click("B_Grava");
        posicao += tamanho;
    }
    // The description changes after the fields have been stored, so leaving the dialog must notice
    // the change and ask. Moving the focus first takes the new text out of the edit.
    usuario.SetText("DBE_Descricao", "Boleto Safra S.A.")
        .Focus("DBCB_Padrao")
        .Click("B_Sair")
        .AnswerMessage(mbYes, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Sair")
        .Click("B_Sair");
    AbreCadastro(usuario);
    // The user never entered the last four values; a new bank receives them as defaults.
    EXPECT_EQ(Scalar("select NOME || '|' || REMESSA_PAGAMENTO_ELETRONICO || '|' || CODIGO_ISPB || '|' || LEIAUTE_PAGFOR || '|' || "
                     "NUMERO_INICIAL_REMESSA_PAGFOR || '|' || ANO_QUANTIDADE_CASAS || '|' || TIPO_NUMERACAO_BOLETO "
                     "from VORNA_FIN.BANCO where CODIGO_BANCO = 422"),
              "Banco Safra S.A.|safra|58160789|CNAB 240|1|4|B");
    // The stored description is the one typed last, which proves that Yes on leaving saved the
    // change.
    EXPECT_EQ(Scalar("select ID_TIPO_CODBAR || ' ' || CODIGO_BANCO || ' ' || DESCRICAO || ' ' || CODIGO_BARRA_PADRAO "
                     "from VORNA_FIN.TIPO_CODBAR"),
              "1 422 Boleto Safra S.A. 1");
    // All three fields carry type 1, although the type dialog was still open and unsaved by the
    // user when they were added.
    EXPECT_EQ(Linhas("select SEQUENCIAL_CONFIG_BOLETO || ':' || ID_TIPO_CODBAR || ':' || ORDEM || ':' || NOME_CAMPO || ':' || "
                     "POSICAO from VORNA_FIN.CONFIG_BOLETO order by SEQUENCIAL_CONFIG_BOLETO"),
              "1:1:1:CODIGO_BANCO:1 2:1:2:MOEDA:4 3:1:3:DIGITO_CODIGO_BARRA:5");
}

}  // namespace

}  // namespace vorna::test
