// The host's return screen as the processors find it.
#include "RetornoFixture.h"
#include "banking/returns/U_ProcessarRetornoCNAB240.h"
#include "banking/returns/U_RegistroRetorno.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/DBGrids.h"

namespace vorna::test {
namespace {

// The processors take the form as it is created, so its starting state is part of their contract:
// the button is disabled until a processor enables it, the result query caches its updates through
// Upd_Retorno, and components can be found by name as well as through their members.
TEST_F(RetornoTest, ScreenStartsAsTheHostCreatesIt) {
    EXPECT_EQ(tela->Caption(), "Processar Arquivo Retorno");
    EXPECT_EQ(tela->Label8->Caption(), "Confirmação de Agendamento");
    EXPECT_EQ(tela->b_processa->Caption(), "&Processa Retorno");
    EXPECT_FALSE(tela->b_processa->Enabled());
    EXPECT_EQ(tela->FindComponent("Edit2"), tela->Edit2);
    EXPECT_EQ(tela->FindComponent("edtBanco"), tela->edtBanco);
    EXPECT_NE(tela->Q_Retorno->SQL.Text().find("/*PRG# 3756*/"), std::string::npos);
    EXPECT_EQ(tela->Q_LocalizaPagamento->SQL.Count(), 3);
    EXPECT_TRUE(tela->Q_Retorno->CachedUpdates());
    EXPECT_EQ(tela->Q_Retorno->UpdateObject(), tela->Upd_Retorno);
}

// TColuna is used as an index into the fields of the query, so the enum and the select must keep
// the same order. A column added to one needs the same place in the other.
TEST_F(RetornoTest, ResultColumnsFollowTheHostsSelect) {
    TQuery& q = *tela->Q_Retorno;
    q.Open();
    ASSERT_EQ(q.FieldCount(), kColunasRetorno);
    EXPECT_EQ(q.RecordCount(), 1);   // the dummy row
    for (int c = 0; c < kTotalColunas; ++c) EXPECT_EQ(q.Fields()[c]->FieldName(), NomeColuna(static_cast<TColuna>(c)));
    q.Delete();
    q.Append();
    // Values too long for a column are cut without an error: the 27th character of the supplier
    // goes, 60 characters become 51, and "DX" becomes "D". BANCO holds a number, so "001" reads
    // back as "1", and a blank account is stored as null. A text that is no number raises an error
    // instead, and the row can still be posted afterwards.
    q.FieldByName("FORNECEDOR")->SetAsString("ÁBCDEFGHIJKLMNOPQRSTUVWXYZ1");
    q.FieldByName("CAMPO_TOTAL")->SetAsString(std::string(60, 'x'));
    q.FieldByName("TIPO")->SetAsString("DX");
    q.FieldByName("BANCO")->SetAsString("001");
    q.FieldByName("CONTA_CORRENTE")->SetAsString("  ");
    EXPECT_THROW(q.FieldByName("FORMA_PAGAMENTO")->SetAsString("1A"), EConvertError);
    q.Post();
    EXPECT_EQ(q.FieldByName("FORNECEDOR")->AsString(), "ÁBCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(q.FieldByName("CAMPO_TOTAL")->AsString(), std::string(51, 'x'));
    EXPECT_EQ(q.FieldByName("TIPO")->AsString(), "D");
    EXPECT_EQ(q.FieldByName("BANCO")->AsString(), "1");
    EXPECT_TRUE(q.FieldByName("CONTA_CORRENTE")->IsNull());
}

TEST_F(RetornoTest, GridShowsTheColumnsReadOnly) {
    // Columns count from 0, so index 22 is the last of the 23. ASSERT guards the indexing below.
    ASSERT_EQ(tela->DBGrid1->ColumnCount(), 23);
    EXPECT_EQ(tela->DBGrid1->Columns(1).Title.Caption, "Situação");
    EXPECT_EQ(tela->DBGrid1->Columns(2).FieldName, "NUMERO_TITULO");
    EXPECT_EQ(tela->DBGrid1->Columns(2).Title.Caption, "Chave Título");
    EXPECT_EQ(tela->DBGrid1->Columns(22).FieldName, "IR5");
    EXPECT_EQ(tela->DBGrid1->DBOptions & dgEditing, 0u);
}

// Code BD exists for two banks with different texts, so the lookup has to filter by the
// CODIGO_BANCO of the current row. The result follows IR1 to IR5 and not the code: BD comes before
// 00, although 00 was inserted first and sorts lower.
TEST_F(RetornoTest, OccurrencesOfTheCurrentRowComeFromItsBank) {
    Exec("insert into vorna_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao, nivel) values (237, '00', 'Crédito efetuado', 1)");
    Exec("insert into vorna_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao, nivel) values (237, 'BD', 'Agendado', 1)");
    Exec("insert into vorna_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao, nivel) values (341, 'BD', 'Outro banco', 1)");
    TQuery& q = *tela->Q_Retorno;
    q.Open();
    // The row edited is the dummy row that the query returns on opening, so no file is needed.
    q.Edit();
    q.FieldByName("CODIGO_BANCO")->SetAsInteger(237);
    q.FieldByName("IR1")->SetAsString("BD");
    q.FieldByName("IR2")->SetAsString("00");
    q.Post();
    tela->AbreOcorrencias();
    std::vector<std::string> linhas;
    for (tela->Q_Ocorrencias->First(); !tela->Q_Ocorrencias->Eof(); tela->Q_Ocorrencias->Next())
        linhas.push_back(tela->Q_Ocorrencias->Fields()[0]->AsString() + " " + tela->Q_Ocorrencias->Fields()[1]->AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"BD Agendado", "00 Crédito efetuado"}));
}

// The setting is stored with blanks around it, and the query must return it without them. The
// parameter is set before the query is opened.
TEST_F(RetornoTest, BankReturnSettingIsReadTrimmed) {
    Exec("insert into vorna_fin.banco (codigo_banco, nome, retorno_pagamento_eletronico) values (237, 'Bradesco', ' PAGFOR ')");
    tela->Q_Banco->ParamByName("codigo_banco").SetAsInteger(237);
    tela->Q_Banco->Open();
    EXPECT_EQ(tela->Q_Banco->Fields()[0]->AsString(), "PAGFOR");
}

TEST_F(RetornoTest, MissingFileEndsWithAnInputOutputError) {
    // The processor takes the path from Edit2. The file is not created, and the error must reach
    // the caller instead of ending as an empty result.
    tela->Edit2->SetText(pasta + "nao-existe.ret");
    EXPECT_THROW(ProcessarRetornoCNAB240(&formulario), EInOutError);
}

}  // namespace
}  // namespace vorna::test
