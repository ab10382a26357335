// The host's statements behind the payment form, run over the real schema: the columns the
// generators rely on and how they are derived.
#include <gtest/gtest.h>

#include "RemessaFixture.h"
#include "platform/db/Fields.h"

using namespace vorna;
using namespace vorna::test;

// Checks the payment form's queries by changing rows of batch 17 and its account, then reading
// back the columns derived from them. The rows have to be in place before a query opens, since its
// result is read from them at that point. Itens reloads Q_Arquivo with optional extra lines and
// hands back that same query, Localiza moves it to one item, and Col reads the current row as
// text. The other tests read the account, day sequence and lot queries directly.
class HostPagamentoTest : public RemessaTest {
protected:
    // Q_Arquivo of the batch, as the generators reload it, plus optional lines.
    TQuery& Itens(const std::string& extra = "") {
        Seleciona();
        TQuery& q = *pagamento->Q_Arquivo;
        q.Close();
        // The line break keeps the extra text apart from the statement's last word. As the text is
        // replaced, both parameters are bound again before Open.
        q.SQL.SetText(pagamento->SqlArquivo + (extra.empty() ? "" : "\n" + extra));
        q.ParamByName("SEQUENCIAL_PAGAMENTO").SetAsFloat(17);
        q.ParamByName("DATA_PAGAMENTO").SetAsDateTime(pagamento->Q_Pagamento->FieldByName("DATA_PAGAMENTO")->AsDateTime());
        q.Open();
        return q;
    }
    std::string Col(TQuery& q, const char* c) { return q.FieldByName(c)->AsString(); }
    // Leaves the query on the matching row, so the Col calls that follow read that item; on false
    // it stands past the end. The type is compared too, so that a title and a transfer with the
    // same item number are not confused.
    bool Localiza(TQuery& q, const char* tipo, int item) {
        for (q.First(); !q.Eof(); q.Next())
            if (Col(q, "TIPO") == tipo && q.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsInteger() == item) return true;
        return false;
    }
};

TEST_F(HostPagamentoTest, TheItemsCarryEveryColumnAndTheTellingDerivations) {
    // Paid on Monday 10/03/2025.
    Exec("update vorna_fin.pagamento_eletronico set data_pagamento = to_date('10/03/2025','dd/mm/yyyy')");
    Titulo(1, 500, 100, "08/03/2025", 422, "mora_diaria=0.5", "tipo_conta=\'CC\'");    // Saturday: no delay
    Titulo(2, 501, 200, "09/03/2025", 341, "mora_diaria=0.5", "tipo_conta=\'PP\'");    // Sunday: no delay
    Titulo(3, 501, 300, "07/03/2025", 399, "mora_diaria=0.5", "tipo_conta=\'XX\'");    // Friday: 3 days
    Titulo(4, 501, 400, "07/03/2025", 33, "", "tipo_conta=\'CC\'");
    Exec("update vorna_fin.titulo_pagar_modalidade set razao_social_favorecido = 'Outro Ltda' where id_titulo_pagar_modalidade = 4");
    Exec("insert into vorna_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, "
         "sequencial_conta_corrente_dest, valor, documento, complemento, modalidade_pagamento, finalidade_doc) "
         "values (57, 17, 12, 50, 'TED PROPRIA', 'MARCO', '03', '05')");

    TQuery& q = Itens();
    // Fixes the number of columns, so adding or dropping one in the statement must be matched
    // here.
    EXPECT_EQ(q.FieldCount(), 119);
    ASSERT_TRUE(Localiza(q, "D", 1001));
    EXPECT_EQ(Col(q, "DIAS_ATRASO"), "0");
    // A CPF's eleven digits are widened to 15 by four zeros before the two check digits. The
    // supplier's CNPJ further down has 14 digits and gets a single zero at the same place, so
    // 0001-81 ends as 0001081.
    EXPECT_EQ(Col(q, "CPF_FORNECEDOR"), "529982247000025");
    EXPECT_EQ(Col(q, "TIPO_CONTA"), "1");
    EXPECT_EQ(Col(q, "DATA_VENCIMENTO"), "20250308");
    EXPECT_EQ(Col(q, "RAZAO_SOCIAL_FAVORECIDO"), "");   // bank 422 takes no stand-in
    // The whole batch, transfer included: 100 + 200 + 300 + 400 + 50.
    EXPECT_EQ(Col(q, "VALOR_TOTAL"), "1050");
    EXPECT_EQ(Col(q, "QTD_PAGAMENTOS"), "5");
    EXPECT_EQ(Col(q, "DATA_VENCIMENTO_ORIGINAL"), "08/03/2025");
    EXPECT_TRUE(q.FieldByName("DATA_VENCIMENTO_ORIGINAL")->DataType() == ftDate ||
                q.FieldByName("DATA_VENCIMENTO_ORIGINAL")->DataType() == ftDateTime);

    ASSERT_TRUE(Localiza(q, "D", 1002));
    EXPECT_EQ(Col(q, "DIAS_ATRASO"), "0");
    EXPECT_EQ(Col(q, "TIPO_CONTA"), "2");
    EXPECT_EQ(Col(q, "CPF_FORNECEDOR"), "112223330001081");
    EXPECT_EQ(Col(q, "RAZAO_SOCIAL_FAVORECIDO"), "Aços Paulista S/A");   // bank 341: the supplier stands in
    EXPECT_EQ(Col(q, "CNPJ_FAVORECIDO"), "11.222.333/0001-81");
    // Opens with the CNPJ's 14 digits and closes with the account type as stored, PP, although
    // TIPO_CONTA turns the same value into 2.
    EXPECT_EQ(Col(q, "INFORMACAO_PIX"), "1122233300018160701190PP");

    ASSERT_TRUE(Localiza(q, "D", 1003));
    EXPECT_EQ(Col(q, "DIAS_ATRASO"), "3");
    // Three days from Friday to Monday at 0.5 a day.
    EXPECT_EQ(q.FieldByName("VALOR_MORA")->AsFloat(), 1.5);
    EXPECT_EQ(Col(q, "DATA_VENCIMENTO"), "07032025");   // bank 399 gets DDMMYYYY
    EXPECT_EQ(Col(q, "TIPO_CONTA"), "XX");

    ASSERT_TRUE(Localiza(q, "D", 1004));
    EXPECT_EQ(Col(q, "TIPO_CONTA"), "CC");   // bank 033 keeps it as stored
    EXPECT_EQ(Col(q, "RAZAO_SOCIAL_FAVORECIDO"), "Outro Ltda");

    ASSERT_TRUE(Localiza(q, "T", 57));
    EXPECT_EQ(Col(q, "SEQUENCIAL_TITULO_PAGAR"), "0");
    EXPECT_EQ(Col(q, "NUMERO_TITULO"), "TED PROPRIA/MARCO");
    EXPECT_EQ(Col(q, "DATA_EMISSAO"), "00000000");
    // The transfer was given no due date, so the payment date takes its place, while the issue
    // date above becomes eight zeros.
    EXPECT_EQ(Col(q, "DATA_VENCIMENTO"), "20250310");
    EXPECT_EQ(Col(q, "CODIGO_FORNECEDOR"), "1");
    EXPECT_EQ(Col(q, "TIPO_CONTA"), "1");
    EXPECT_EQ(Col(q, "ORIGEM"), "X");
    EXPECT_EQ(Col(q, "CPF_FORNECEDOR"), "112223330001081");
    EXPECT_EQ(Col(q, "CONTA_CORRENTE"), "0045612");

    // A condition on V keeps the batch-wide total.
    TQuery& lote = Itens("WHERE V.FINALIDADE_DOC = '05'");
    // Both lote and q refer to Q_Arquivo, now reopened, so the rows read above are gone. The test
    // stops here if the condition finds nothing, since there would be no row to read.
    ASSERT_FALSE(lote.IsEmpty());
    EXPECT_EQ(Col(lote, "TIPO"), "T");
    EXPECT_EQ(Col(lote, "VALOR_TOTAL"), "1050");
}

TEST_F(HostPagamentoTest, TheAccountsParametersAndTheirComputedColumns) {
    // Two characters, to show that the columns below pick different ones: the 3 ends up at the
    // tail of 00456113, the X alone in DIGITO_CONTA_BRASIL.
    Exec("update vorna_fin.conta_corrente set digito_conta = '3X' where sequencial_conta_corrente = 11");
    Seleciona();
    TQuery& p = *pagamento->Q_Parametro;
    EXPECT_EQ(p.FieldByName("TIPO_INSCRICAO_EMPRESA")->AsString(), "02");
    EXPECT_EQ(p.FieldByName("NUMERO_CONTA_HSBC")->AsString(), "00456113");
    EXPECT_EQ(p.FieldByName("DIGITO_CONTA_BRASIL")->AsString(), "X");
    EXPECT_EQ(p.FieldByName("ENDERECO")->AsString(), "Rua do Ferro 100");
    EXPECT_EQ(p.FieldByName("CEP")->AsString(), "06010");
    EXPECT_EQ(p.FieldByName("COMPLEMENTO_CEP")->AsString(), "120");
    EXPECT_EQ(p.FieldByName("CODIGO_CONVENIO_SANTANDER")->AsString(), "4220123000000004455");
    EXPECT_EQ(p.FieldByName("DIRETORIO_ARQUIVO_REMESSA")->AsString(), pasta);
    EXPECT_EQ(pagamento->Q_Pagamento->FieldByName("DATA_PAGAMENTO_ARQUIVO")->AsString(), "20250312");
    EXPECT_EQ(pagamento->Q_Pagamento->FieldByName("LEIAUTE_PAGFOR")->AsString(), "CNAB 400");
    EXPECT_EQ(pagamento->Q_Pagamento->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString(), "Metalúrgica São João Ltda");
}

TEST_F(HostPagamentoTest, TheDaySequenceCountsNamesEndingInTwoDigits) {
    struct Caso { std::vector<const char*> nomes; const char* remessa; };
    // The answer is the highest two-digit ending plus one: 07 and 04 give 8, and 99 gives 100
    // without wrapping. A day without names gives 0, and lote7 is passed over because it ends in a
    // single digit.
    const Caso casos[] = {{{}, "0"}, {{"PG110307", "PG100304"}, "8"}, {{"PG090399"}, "100"}, {{"lote7", "PG100302"}, "3"}};
    for (const Caso& c : casos) {
        // Clears the rows of the case before; batch 17 stays and, as the first case shows, adds
        // nothing to the sequence.
        Exec("delete from vorna_fin.pagamento_eletronico where sequencial_pagamento > 100");
        int k = 100;
        for (const char* n : c.nomes)
            Exec("insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, data_pagamento, nome_arquivo) values (" +
                 std::to_string(++k) + ", to_date('12/03/2025','dd/mm/yyyy'), '" + n + "')");
        // Another day's batch never counts.
        Exec("insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, data_pagamento, nome_arquivo) values (" +
             std::to_string(++k) + ", to_date('13/03/2025','dd/mm/yyyy'), 'PG130350')");
        TQuery& r = *pagamento->Q_Remessa;
        r.Close();
        r.ParamByName("DATA").SetAsDateTime(EncodeDate(2025, 3, 12));
        r.Open();
        EXPECT_EQ(r.FieldByName("REMESSA")->AsString(), c.remessa);
    }
}

TEST_F(HostPagamentoTest, LotsArePairsOfServiceTypeAndModalityInOrder) {
    Titulo(1, 500, 100, "12/03/2025");
    Titulo(2, 501, 100, "12/03/2025");
    // A missing service type is taken as 01; otherwise this title would make a third lot.
    Exec("update vorna_fin.titulo_pagar_modalidade set finalidade_doc = null where id_titulo_pagar_modalidade = 2");
    Titulo(3, 501, 100, "12/03/2025");
    Exec("update vorna_fin.titulo_pagar_modalidade set modalidade_pagamento = '30' where id_titulo_pagar_modalidade = 3");
    Exec("insert into vorna_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, "
         "sequencial_conta_corrente_dest, valor, modalidade_pagamento, finalidade_doc) values (57, 17, 12, 50, '01', '01')");
    TQuery& l = *pagamento->Q_Lote;
    l.ParamByName("SEQUENCIAL_PAGAMENTO").SetAsFloat(17);
    l.Open();
    std::vector<std::string> lotes;
    for (; !l.Eof(); l.Next())
        lotes.push_back(l.FieldByName("FINALIDADE_DOC")->AsString() + "/" + l.FieldByName("MODALIDADE_PAGAMENTO")->AsString() +
                        " " + l.FieldByName("NUMERO_LOTE")->AsString() + " of " + l.FieldByName("QTDE_LOTES")->AsString());
    // Four items fall into two lots: the transfer and the first two titles share 01/01, and the
    // title with modality 30 stands alone. The number of lots is repeated on both rows.
    EXPECT_EQ(lotes, (std::vector<std::string>{"01/01 1 of 2", "01/30 2 of 2"}));
}
