// The cheque printing screen on a small cheque set-up: the work list, the account checks and the
// proposed number, a print run through the host's entry point (fronts, backs and the text copy
// read back), the faults that must print or number nothing, the amount in words and the dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "frame/frame_fixture.h"
#include "host/FrameRoutines.h"
#include "host/HostDatabase.h"
#include "host/HostRoutines.h"
#include "platform/base/DateTime.h"
#include "platform/db/Table.h"
#include "platform/report/Printers.h"
#include "platform/report/RDprint.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/processo.h"
#include "vorna/vorna.h"

namespace vorna::test {
namespace {

// Company 1 in São Paulo; bank 341 with its default account 77 (agency "1500", account 4567) and
// a one-cheque layout of 22 lines by 80 columns; three unnumbered cheques of account 77 (501 pays
// title DUP 4711, 502 a commitment, 503 nothing), the numbered cheques 998, 999 and 1000, and an
// unnumbered cheque of account 78.
constexpr const char* kDados[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social, cidade) values (1, 'Construções Vorna Ltda', 'São Paulo')",
    "insert into vorna.usuario_empresa values ('DEMO', 1)",
    "insert into vorna_fin.parametros (codigo_empresa, imprimir_valor_extenso) values (1, 0)",
    "insert into vorna_fin.banco (codigo_banco, nome, sequencial_conta_corrente, quantidade_linhas, largura,"
    " quantidade_cheques, impressao_oitavos, linha_valor, coluna_valor, linha_extenso1, coluna_extenso1,"
    " linha_extenso2, coluna_extenso2, linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano)"
    " values (341, 'BANCO ITAU S.A.', 77, 22, 80, 1, 0, 2, 60, 4, 12, 6, 2, 8, 6, 10, 34, 10, 70)",
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) values"
    " (15, 341, '1500', 'CENTRO'), (16, 341, '1600', 'NORTE')",
    "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, nome,"
    " numero_conta) values (77, 15, 1, 'CONTA PAGAMENTOS', '4567'), (78, 16, 1, 'CONTA NORTE', '9999')",
    "insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social) values (300, 'FORNECEDOR ALFA LTDA')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
    " values (3, 'DUP', 'DUPLICATA')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao) values (7, 'ADIANTAMENTO DE VIAGEM')",
    "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,"
    " numero_titulo_banco, sequencial_especie_titulo, valor) values (9001, 1, 300, '4711', '.', 3, 1234.56)",
    "insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa, sequencial_conta_corrente,"
    " data, codigo_especie_movimento, documento, valor, nominal, codigo_empenho, imprime_recibo) values"
    " (501, 1, 77, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 1234.56, 'FORNECEDOR ALFA LTDA', null, 1),"
    " (502, 1, 77, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 300, 'JOAO DA SILVA', 7, 0),"
    " (503, 1, 77, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 50, 'ZETA SERVICOS', null, 0),"
    " (401, 1, 77, to_date('01/03/2025', 'dd/mm/yyyy'), 'CHE', '998', 10, 'ANTIGO A', null, 0),"
    " (402, 1, 77, to_date('01/03/2025', 'dd/mm/yyyy'), 'CHE', '999', 20, 'ANTIGO B', null, 0),"
    " (403, 1, 77, to_date('01/03/2025', 'dd/mm/yyyy'), 'CHE', '1000', 30, 'ANTIGO C', null, 0),"
    " (601, 1, 78, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 70, 'OUTRA CONTA', null, 0)",
    "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
    " valor_liquido, data) values (9001, 501, 1234.56, 1234.56, to_date('05/03/2025', 'dd/mm/yyyy'))",
};

std::string Ler(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> LinhasCrLf(const std::string& texto) {
    std::vector<std::string> out;
    size_t p = 0;
    for (size_t q; (q = texto.find("\r\n", p)) != std::string::npos; p = q + 2) out.push_back(texto.substr(p, q - p));
    EXPECT_EQ(p, texto.size()) << "every line ends in CR LF";
    return out;
}

std::string Rep(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TF_Impressao_Cheque_Quelnor& Tela(TCustomForm& f) { return dynamic_cast<TF_Impressao_Cheque_Quelnor&>(f); }

class Cheques : public FrameDatabase {
protected:
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = []() -> TDbConnection& {
            TDbConnection& db = *OpenHostDatabase(":memory:").connection.release();
            for (const char* sql : kDados) db.Execute(sql);
            return db;
        }();
        return modelo;
    }
    void SetUp() override {
        ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
        db_.connection = OpenSqliteConnection(":memory:", "Default");
        db_.created = true;
        CopySqliteDatabase(Modelo(), Conn());
        host::RegisterHostRoutines(Conn());
        SetHostSessionCompany(Conn(), 1);
        Conn().SetUserName("DEMO", 1);
        handle_ = MakeHostConnection(Conn());
        Attach();
        SetServerClock(EncodeDateTime(2025, 3, 5, 9, 0, 0));
        SetWorkstationClock(EncodeDateTime(2025, 3, 5, 9, 0, 0));
        anterior_ = std::filesystem::current_path();
        std::filesystem::current_path(pasta_.path);
        Printer().Reset();
        Printer().SetSpoolFolder(pasta_.Path("spool"));
    }
    void TearDown() override {
        if (!anterior_.empty()) std::filesystem::current_path(anterior_);
        Printer().Reset();
        ResetServerClock();
        ResetWorkstationClock();
        FrameDatabase::TearDown();
    }
    // The screen through the host's entry point, modal, under the script.
    static void Abre(UiDriver& d) {
        ex_impressao_cheque_quelnor(nullptr, 1);
        ASSERT_FALSE(d.Failed()) << d.Failure() << "\n" << d.Trail();
        EXPECT_EQ(d.StepsLeft(), 0) << d.Trail();
    }
    // Bank 341 typed and left, then the list executed.
    static UiDriver& Conta(UiDriver& d) { return d.SetText("SE_Banco", "341").Focus("Edit_Agencia").Click("b_executa"); }
    // "&Cheque" for the numbers typed, answering the fronts, backs, copy and list questions.
    static UiDriver& Run(UiDriver& d, const std::string& final, bool frentes, bool versos, bool copia) {
        d.SetText("SE_Final", final).Click("B_Cheque").AnswerMessage(frentes ? mbYes : mbNo, "Deseja imprimir o(s) cheque(s) ?");
        if (frentes) d.AnswerPrintDialog(true);
        d.AnswerMessage(versos ? mbYes : mbNo, "Deseja imprimir o(s) verso(s) do(s) cheque(s) ?");
        if (versos) d.AnswerPrintDialog(true);
        d.AnswerMessage(copia ? mbYes : mbNo, "Deseja imprimir a(s) cópia(s) de cheque(s) ?");
        if (copia) d.ExpectForm("F_Impressao_Cheque_Quelnor_Numero").SetText("SpinEdit1", "1").Click("B_OK");
        return d.AnswerMessage(mbNo, "Deseja imprimir a relação de cheques emitidos ?");
    }
    std::vector<std::string> Movimentos() {
        std::vector<std::string> out;
        auto st = Conn().Prepare(
            "select sequencial_movimento_bancario || ' ' || documento || ' ' || nominal from vorna_fin.movimento_bancario"
            " where sequencial_movimento_bancario between 501 and 503 order by 1");
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            out.push_back(v.AsText());
        }
        return out;
    }
    std::vector<std::string> Spool() const {
        std::vector<std::string> out;
        if (!std::filesystem::is_directory(pasta_.Path("spool"))) return out;
        for (const auto& e : std::filesystem::directory_iterator(pasta_.Path("spool"))) out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // The texts placed by the fronts' job, as "(line,column) text".
    static std::vector<std::string> Colocados(const TRDprint& rd) {
        std::vector<std::string> out;
        for (const TRDCall& c : rd.Calls())
            if (c.method == "Imp") out.push_back("(" + std::to_string(c.line) + "," + std::to_string(c.column) + ") " + c.text);
        return out;
    }
    TempDir pasta_{"vorna-cheque"};
    std::filesystem::path anterior_;
};

TEST_F(Cheques, OpeningListsEveryUnnumberedChequeAndTheBankFillsTheAccount) {
    UiDriver d;
    d.Do("opened", [this](TCustomForm& f) {
         auto& t = Tela(f);
         EXPECT_EQ(t.Caption(), "Impressão dos Cheques");
         EXPECT_EQ(Scalar("select count(*) || '/' || sum(imprime) from work_cheque"), "4/4");
         EXPECT_FALSE(t.TB_Work_Cheque->Active()) << "the grid is empty";
         for (TSpeedButton* b : {t.B_Cheque, t.B_Copia, t.b_modifica, t.b_exclui, t.B_Recibo, t.B_Verso, t.B_Relacao,
                                 t.B_SelecionarTodos})
             EXPECT_FALSE(b->Enabled()) << b->Name();
         EXPECT_TRUE(t.b_adiciona->Enabled());
     })
        .SetText("SE_Banco", "999")
        .Focus("Edit_Agencia")
        .AnswerMessage(mbOK, "Banco Inexistente !")
        .Do("focus back on the bank", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), Tela(f).SE_Banco); });
    Conta(d.SetText("SE_Banco", "341"))
        .Do("account and list", [](TCustomForm& f) {
            auto& t = Tela(f);
            EXPECT_EQ(t.Edit_Agencia->Text(), "1500");
            EXPECT_EQ(t.SE_Conta->Value(), 4567);
            EXPECT_EQ(t.seq_conta, 77);
            EXPECT_EQ(t.SE_Inicial->Value(), 1001) << "after 998, 999 and 1000";
            EXPECT_EQ(t.SE_Final->Value(), 999999);
            EXPECT_EQ(t.TB_Work_Cheque->RecordCount(), 3);
            EXPECT_EQ(t.Label_Total->Caption(), "1.584,56");
            EXPECT_TRUE(t.B_Cheque->Enabled());
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Scalar("select count(*) from sqlite_master where lower(name) = 'work_cheque'"), "0") << "dropped on closing";
}

TEST_F(Cheques, ARunNumbersPrintsAndTakesTheChequesOffTheList) {
    UiDriver d;
    Run(Conta(d), "1002", true, true, true)
        .Do("after the run", [this](TCustomForm& f) {
            auto& t = Tela(f);
            EXPECT_EQ(Scalar("select documento || ' ' || imprime from work_cheque where sequencial_movimento_bancario = 501"),
                      "1001 0");
            EXPECT_EQ(Scalar("select documento || ' ' || imprime from work_cheque where sequencial_movimento_bancario = 502"),
                      "1002 0");
            ASSERT_EQ(t.TB_Work_Cheque->RecordCount(), 1);
            EXPECT_EQ(t.TB_Work_Cheque->FieldByName("NOMINAL")->AsString(), "ZETA SERVICOS");
            EXPECT_EQ(t.Label_Total->Caption(), "50,00");
            // The backs: only the cheque that pays a title has one.
            EXPECT_EQ(Colocados(*t.RDprint1), (std::vector<std::string>{
                                                  "(4,5) Este cheque destina-se ao pagamento de: ", "(4,46) DUP-4711"}));
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Movimentos(), (std::vector<std::string>{"501 1001 FORNECEDOR ALFA LTDA", "502 1002 JOAO DA SILVA",
                                                      "503 - ZETA SERVICOS"}));
    EXPECT_EQ(Spool().size(), 3u) << "fronts, backs and the copy";

    const std::vector<std::string> copia = LinhasCrLf(Ler(pasta_.Path("Cheque.txt")));
    ASSERT_EQ(copia.size(), 68u) << "two copies of 34 lines";
    EXPECT_EQ(copia[0], Rep(' ', 46) + "Copia: 1/1");
    EXPECT_EQ(copia[1], Rep(' ', 12) + "BANCO ITAU S.A.");
    EXPECT_EQ(copia[2], Rep(' ', 12) + "1500" + Rep(' ', 44) + "05/03/2025");
    EXPECT_EQ(copia[5], Rep(' ', 14) + "1001" + Rep(' ', 30) + "1.234,56");
    const std::string palavras = "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS";
    EXPECT_EQ(copia[7], Rep(' ', 7) + palavras.substr(0, 65));
    EXPECT_EQ(copia[8], Rep(' ', 7) + palavras.substr(65));
    EXPECT_EQ(copia[10], Rep(' ', 29) + "FORNECEDOR ALFA LTDA");
    EXPECT_EQ(copia[11], "     " + Rep('=', 69));
    EXPECT_EQ(copia[12], "     DUP 4711" + Rep(' ', 7) + "FORNECEDOR ALFA LTDA" + Rep(' ', 20) + " " + "    1.234,56");
    for (size_t i = 13; i < 34; ++i) EXPECT_EQ(copia[i], "") << i;
    EXPECT_EQ(copia[34], Rep(' ', 46) + "Copia: 2/1");
    EXPECT_EQ(copia[46], "       -  -" + Rep(' ', 9) + "ADIANTAMENTO DE VIAGEM" + Rep(' ', 16) + " " + "      300,00");
}

TEST_F(Cheques, FrontsPlaceEveryFieldAtTheBanksPositions) {
    struct Caso {
        int comValor;
        std::vector<std::string> esperado;   // cheque 1001, then 1002
    };
    const std::string data = "(10,34) São Paulo, 05    Março";
    const Caso casos[] = {
        {0,
         {"(2,60) (1.234,56)", "(4,12) (UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E ",
          "(6,2) SEIS CENTAVOS" + Rep('*', 40) + ")", "(8,6) FORNECEDOR ALFA LTDA" + Rep('*', 35), data, "(10,70) 2025",
          "(2,60) (300,00)", "(4,12) (TREZENTOS REAIS" + Rep('*', 38) + ")", "(6,2) (" + Rep('*', 54) + ")",
          "(8,6) JOAO DA SILVA" + Rep('*', 42), data, "(10,70) 2025"}},
        {1,
         {"(2,60) (1.234,56)", "(4,12) (1.234,56)(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E C",
          "(6,2) INQUENTA E SEIS CENTAVOS" + Rep('*', 29) + ")", "(8,6) FORNECEDOR ALFA LTDA" + Rep('*', 35), data,
          "(10,70) 2025", "(2,60) (300,00)", "(4,12) (300,00)(TREZENTOS REAIS" + Rep('*', 29) + ")",
          "(6,2) (" + Rep('*', 54) + ")", "(8,6) JOAO DA SILVA" + Rep('*', 42), data, "(10,70) 2025"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comValor);
        Exec("update vorna_fin.parametros set imprimir_valor_extenso = " + std::to_string(c.comValor));
        Exec("update vorna_fin.movimento_bancario set documento = '-' where sequencial_movimento_bancario in (501, 502)");
        Printer().Reset();
        Printer().SetSpoolFolder(pasta_.Path("spool"));
        UiDriver d;
        Run(Conta(d), "1002", true, false, false)
            .Do("fronts", [&](TCustomForm& f) {
                const TRDprint& rd = *Tela(f).RDprint1;
                EXPECT_EQ(Colocados(rd), c.esperado);
                EXPECT_NE(rd.JobText().find("Sao Paulo, 05    Marco"), std::string::npos) << "transliterated";
            })
            .Click("B_Sair");
        Abre(d);
    }
}

TEST_F(Cheques, AFailingOrCancelledFrontsJobNumbersAndPrintsNothing) {
    // With line 6 at column 26, the second cheque's 56 characters pass column 80.
    Exec("update vorna_fin.banco set coluna_extenso2 = 26");
    {
        UiDriver d;
        Conta(d).SetText("SE_Final", "1002").Click("B_Cheque").AnswerMessage(mbYes).AnswerPrintDialog(true);
        d.ExpectForm("F_Erro").Click("SpeedButton1");
        d.Do("the job discarded", [](TCustomForm& f) {
             EXPECT_EQ(Tela(f).RDprint1->Calls().back().method, "Descartar");
             EXPECT_FALSE(Tela(f).RDprint1->Aberto());
         })
            .Click("B_Sair");
        Abre(d);
    }
    EXPECT_EQ(Movimentos(), (std::vector<std::string>{"501 - FORNECEDOR ALFA LTDA", "502 - JOAO DA SILVA",
                                                      "503 - ZETA SERVICOS"}));
    EXPECT_TRUE(Spool().empty());

    UiDriver d;
    Conta(d).SetText("SE_Final", "1002").Click("B_Cheque").AnswerMessage(mbYes).AnswerPrintDialog(false);
    d.AnswerMessage(mbNo).AnswerMessage(mbNo).AnswerMessage(mbNo).Click("B_Sair");
    Abre(d);
    EXPECT_TRUE(d.Messages().size() == 4u) << "no error after the cancel";
    EXPECT_EQ(Movimentos(), (std::vector<std::string>{"501 - FORNECEDOR ALFA LTDA", "502 - JOAO DA SILVA",
                                                      "503 - ZETA SERVICOS"}));
    EXPECT_TRUE(Spool().empty());
}

TEST_F(Cheques, WordsThatDoNotFitStopTheRunBeforeTheJob) {
    Exec("update vorna_fin.movimento_bancario set valor = 7777777.77 where sequencial_movimento_bancario = 501");
    Exec("update vorna_fin.parametros set imprimir_valor_extenso = 1");
    UiDriver d;
    Conta(d).SetText("SE_Final", "1002").Click("B_Cheque").AnswerMessage(mbYes)
        .AnswerMessage(mbOK, "O valor por extenso do cheque de R$ 7.777.777,77 (FORNECEDOR ALFA LTDA) não cabe nas duas "
                             "linhas do cheque!")
        .Do("nothing changed", [this](TCustomForm& f) {
            EXPECT_TRUE(Tela(f).RDprint1->Calls().empty()) << "no job";
            EXPECT_EQ(Scalar("select count(*) from work_cheque where documento <> '-' and sequencial_conta_corrente = 77"),
                      "0");
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Movimentos()[0], "501 - FORNECEDOR ALFA LTDA");
    const auto [l1, l2] = LinhasExtensoCheque(7777777.77, false);
    EXPECT_EQ(l2.substr(l2.size() - 11), "CENTAVOS**)") << "plain mode prints it";
}

TEST_F(Cheques, NoToTheChequesStillNumbersTheWorkRowsOnly) {
    UiDriver d;
    Run(Conta(d), "1002", false, false, false)
        .Do("off the list", [this](TCustomForm& f) {
            EXPECT_EQ(Tela(f).TB_Work_Cheque->RecordCount(), 1);
            EXPECT_EQ(Scalar("select documento from work_cheque where sequencial_movimento_bancario = 502"), "1002");
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Movimentos()[0], "501 - FORNECEDOR ALFA LTDA");
    EXPECT_TRUE(Spool().empty());
}

TEST_F(Cheques, NumberErrorsFocusTheInitialNumber) {
    struct Caso {
        const char* inicial;
        const char* final;
        const char* mensagem;
    };
    const Caso casos[] = {{"0", "5", "Número inicial e/ou final não pode ser ZERO !"},
                          {"1001", "0", "Número inicial e/ou final não pode ser ZERO !"},
                          {"1005", "1001", "Número inicial não pode ser maior que o final !"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        UiDriver d;
        Conta(d).SetText("SE_Inicial", c.inicial).SetText("SE_Final", c.final).Click("B_Cheque")
            .AnswerMessage(mbOK, c.mensagem)
            .Do("focus", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), Tela(f).SE_Inicial); })
            .Click("B_Sair");
        Abre(d);
    }
}

TEST_F(Cheques, ModificaChangesThePayeeThatTheNextRunPrintsAndWrites) {
    UiDriver d;
    Conta(d)
        .SelectRow("DBGrid1", 2)
        .DblClick("DBGrid1")
        .ExpectForm("F_Impressao_Cheque_Modifica_Quelnor")
        .Do("only the payee is editable", [](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Modificar Cheque");
            EXPECT_FALSE(dynamic_cast<TWinControl*>(f.FindComponent("DBEdit_Documento"))->Enabled());
            EXPECT_FALSE(dynamic_cast<TWinControl*>(f.FindComponent("DBEdit_Valor"))->Enabled());
            EXPECT_EQ(f.ActiveControl(), f.FindComponent("DBEdit_Nominal"));
        })
        .SetText("DBEdit_Nominal", "JOAO DA SILVA JUNIOR")
        .Click("B_OK")
        .Do("posted", [this](TCustomForm&) {
            EXPECT_EQ(Scalar("select nominal from work_cheque where sequencial_movimento_bancario = 502"),
                      "JOAO DA SILVA JUNIOR");
        });
    // A cancelled copy number makes no copy.
    Run(d, "1002", true, false, false).Click("B_Copia").ExpectForm("F_Impressao_Cheque_Quelnor_Numero").Click("B_Cancela");
    d.Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Movimentos()[1], "502 1002 JOAO DA SILVA JUNIOR");
    EXPECT_FALSE(std::filesystem::exists(pasta_.Path("Cheque.txt")));
}

TEST_F(Cheques, ExcluiRemovesOnlyTheWorkRow) {
    UiDriver d;
    Conta(d).Click("b_exclui").AnswerMessage(mbYes, "Deseja excluir o registro ?")
        .Do("two left", [](TCustomForm& f) {
            EXPECT_EQ(Tela(f).TB_Work_Cheque->RecordCount(), 2);
            EXPECT_EQ(Tela(f).Label_Total->Caption(), "350,00");
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Movimentos().size(), 3u);
}

TEST_F(Cheques, ARefusedClockCheckFreesTheFormAndDropsItsTable) {
    SetServerClock(EncodeDateTime(2025, 3, 6, 9, 0, 0));
    UiDriver d;
    d.AnswerMessage(mbOK, "Data/hora do servidor é muito diferente do computador local.");
    Abre(d);
    EXPECT_EQ(F_Impressao_Cheque_Quelnor, nullptr);
    EXPECT_EQ(Scalar("select count(*) from sqlite_master where lower(name) = 'work_cheque'"), "0");
}

TEST_F(Cheques, AddDialogChecksThePeriodAndListsPrintedChequesAgain) {
    UiDriver d;
    Conta(d)
        .Click("b_adiciona")
        .ExpectForm("F_Impressao_Cheque_Adiciona_Quelnor")
        .SelectItem("RadioGroup1", 1)
        .Click("b_executa")
        .AnswerMessage(mbOK, "Período inicial e/ou final não pode ficar em branco !")
        .SetText("DateEdit_Inicial", "05/03/2025")
        .SetText("DateEdit_Final", "01/03/2025")
        .Click("b_executa")
        .AnswerMessage(mbOK, "Período inicial não pode ser maior que o final !")
        .SetText("DateEdit_Inicial", "01/03/2025")
        .Click("b_executa")
        .Do("printed of the period", [](TCustomForm& f) {
            auto* grade = dynamic_cast<TDBGrid*>(f.FindComponent("DBGrid1"));
            TDataSet* ds = grade->DataSource()->DataSet();
            std::string numeros;
            for (ds->First(); !ds->Eof(); ds->Next()) numeros += ds->FieldByName("DOCUMENTO")->AsString() + " ";
            EXPECT_EQ(numeros, "1000 998 999 ");
        })
        .SelectRow("DBGrid1", 1)
        .Click("B_Sair")
        .Do("listed again", [this](TCustomForm&) {
            EXPECT_EQ(Scalar("select documento || ' ' || imprime from work_cheque where sequencial_movimento_bancario = 403"),
                      "1000 1");
        })
        .Click("B_Cancela")
        .Do("back on the screen", [](TCustomForm& f) { EXPECT_EQ(Tela(f).TB_Work_Cheque->RecordCount(), 4); })
        .Click("b_adiciona")
        .ExpectForm("F_Impressao_Cheque_Adiciona_Quelnor")
        .SelectItem("RadioGroup1", 1)
        .SetText("DateEdit_Inicial", "01/03/2025")
        .SetText("DateEdit_Final", "05/03/2025")
        .Click("b_executa")
        .Do("998 listed meanwhile", [this](TCustomForm&) {
            Exec("insert into work_cheque (documento, valor, imprime, sequencial_movimento_bancario,"
                 " sequencial_conta_corrente) values ('998', 10, 1, 401, 77)");
        })
        .SelectRow("DBGrid1", 1)
        .Click("B_Sair")
        .AnswerMessage(mbOK, "Este registro já existe !")
        .Click("B_Cancela")
        .Click("B_Sair");
    Abre(d);
}

TEST(ChequeExtenso, LinesOfTheWordsInBothModes) {
    struct Caso {
        double valor;
        bool comValor;
        std::string linha1, linha2;
    };
    const Caso casos[] = {
        {0, false, "(" + Rep('*', 53) + ")", "(" + Rep('*', 54) + ")"},
        {300, false, "(TREZENTOS REAIS" + Rep('*', 38) + ")", "(" + Rep('*', 54) + ")"},
        {300, true, "(300,00)(TREZENTOS REAIS" + Rep('*', 29) + ")", "(" + Rep('*', 54) + ")"},
        {1234.56, false, "(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E ", "SEIS CENTAVOS" + Rep('*', 40) + ")"},
        {1234.56, true, "(1.234,56)(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E C",
         "INQUENTA E SEIS CENTAVOS" + Rep('*', 29) + ")"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        const auto [l1, l2] = LinhasExtensoCheque(c.valor, c.comValor);
        EXPECT_EQ(l1, c.linha1);
        EXPECT_EQ(l2, c.linha2);
        EXPECT_TRUE(ExtensoCabeNoCheque(c.valor, c.comValor));
    }
    EXPECT_FALSE(ExtensoCabeNoCheque(7777777.77, true));
    EXPECT_TRUE(ExtensoCabeNoCheque(7777777.77, false));
}

TEST(ChequeMes, MixedCaseNamesAndOtherNumbersLeaveTheText) {
    std::string nome = "x";
    MesExtenso(3, nome);
    EXPECT_EQ(nome, "Março");
    MesExtenso(12, nome);
    EXPECT_EQ(nome, "Dezembro");
    MesExtenso(13, nome);
    EXPECT_EQ(nome, "Dezembro");
}

}  // namespace
}  // namespace vorna::test
