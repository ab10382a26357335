// The payable title detail's origins and editing rules, on title 20 of the detail's database
// (tests/support/titulo_pagar_detalhe.h) opened by the browser's "Altera": the origin items by the
// academic switch, what the origin, the browser and the approval state lock, the origin clicks,
// and the invoices unlinked when a title leaves the invoice origins.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDriver.h"
#include "support/titulo_pagar_detalhe.h"

namespace vorna::test {
namespace {

using Nomes = std::vector<std::string>;

class RegrasEdicao : public TituloPagarDetalheDatabase {
protected:
    // A browser (and its detail) made again, reading the switches as they stand now.
    void NovaLista() {
        lista.reset();
        lista = std::make_unique<TF_Titulo_Pagar>(nullptr);
        detalhe = F_Titulo_Pagar_Detalhe;
    }
    // The detail on title 20 from the browser, shown on screen or not; `confere` sees it shown;
    // it is left without saving.
    void Mostra(bool listaVisivel, const UiDriver::FormAction& confere, bool cadastroContrato = false) {
        if (listaVisivel) lista->Show();
        lista->v_CadastroContrato = cadastroContrato;
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe").Do("shown", confere).Close(mrCancel).AnswerRemaining(mbNo);
        Altera();
        ASSERT_FALSE(ui.Failed()) << ui.Failure();
    }
    TControl& Controle(const std::string& nome) {
        auto* c = dynamic_cast<TControl*>(detalhe->FindComponent(nome));
        if (!c) throw std::runtime_error("sem o controle " + nome);
        return *c;
    }
    bool Editavel(const std::string& nome) { return Controle(nome).Enabled() && !Controle(nome).ReadOnly(); }
    // The names among `nomes` whose editable state is not `editavel`.
    Nomes Diferentes(const Nomes& nomes, bool editavel) {
        Nomes fora;
        for (const std::string& n : nomes)
            if (Editavel(n) != editavel) fora.push_back(n);
        return fora;
    }
    std::vector<int> ItensLigados() {
        std::vector<int> ligados;
        for (int i = 0; i < detalhe->RG_Origem->Items.Count(); ++i)
            if (detalhe->RG_Origem->ItemEnabled(i)) ligados.push_back(i);
        return ligados;
    }
};

const Nomes kEncargos = {"dbMultaPerc", "dbMoraPerc", "DBEdit12", "DBEdit8", "DBEdit9", "DBEdit16", "DBEdit14", "dbEdtTaxaBoleto"};

Nomes Com(Nomes a, const Nomes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(RegrasEdicao, TheOriginItemsHaveTheAcademicOneOnlyWhereTheAcademicModuleIsUsed) {
    const struct {
        const char* academico;
        int itens;
        int folha;
        int academicoEm;
    } casos[] = {{"1", 8, 7, 5}, {"0", 7, 6, -1}, {"null", 7, 6, -1}};
    for (const auto& c : casos) {
        Exec(std::string("update vorna.config_vorna set utiliza_academico = ") + c.academico);
        NovaLista();
        lista->AbreTitulo(20);
        const TDBRadioGroup& origem = *detalhe->RG_Origem;
        EXPECT_EQ(origem.Items.Count(), c.itens) << c.academico;
        EXPECT_EQ(origem.Items.IndexOf("Folha Pagamento"), c.folha) << c.academico;
        EXPECT_EQ(origem.Values[c.folha], "L") << c.academico;
        EXPECT_EQ(origem.Items.IndexOf("Acadêmico"), c.academicoEm) << c.academico;
        EXPECT_EQ(origem.Values[3], "D") << c.academico;
        EXPECT_EQ(origem.Items[3], "Outras Despesas") << c.academico;
        EXPECT_EQ(origem.ItemIndex(), 3) << c.academico;   // title 20's origin, in the new list
        EXPECT_FALSE(origem.ItemEnabled(2)) << c.academico;   // no advance without a caller's leave
    }
}

// What stays editable and what is locked, by the title's origin and whether the browser is on
// screen; with the academic item the "Folha Pagamento" item is index 7 and keeps its state.
TEST_F(RegrasEdicao, TheOriginAndTheShownBrowserDecideWhatAChangedTitleLocks) {
    const Nomes cabecalho = {"DBEdit20", "b_Empresa", "DBEdit15", "B_Especie", "DBEdit1", "DBEdit2", "b_Fornecedor",
                             "DBDateEdit2", "DBDateEdit3", "DBEdit4", "b_indice", "DBEdit7", "DBEdit11", "RG_Origem",
                             "edtDesconto", "DBDateEdit4"};
    const Nomes livres = Com(kEncargos, {"DBEdit10", "b_Banco", "DBEdit13", "B_Local", "edmObservacao", "edmObservacaoPagEletronico"});
    const struct {
        const char* titulo;   // the title's columns
        bool listaVisivel;
        const char* academico;
        Nomes travados;
        Nomes editaveis;
        std::vector<int> itens;   // the origin items enabled
        bool semNovo = false;     // "&Novo" gone, the tool bar closed up
        bool contrato = false;    // the browser registers a contract
    } casos[] = {
        // Changed from the browser on screen: the header is locked, the charges, bank, place and
        // notes stay free; only "Outras Despesas" may be chosen.
        {"origem = 'D'", true, "0", cabecalho, livres, {3}},
        {"origem = 'D'", true, "1", cabecalho, livres, {3}},
        {"origem = 'P'", true, "0", cabecalho, livres, {3}},
        // A forecast not yet approved gets its due dates, value, number, species and origin back,
        // and, registering a contract, the invoice and contract items too.
        {"origem = 'P', situacao_aprovacao = 'N'", true, "0", {"DBEdit20", "DBEdit2", "DBEdit4", "DBEdit11", "edtDesconto"},
         {"DBDateEdit2", "DBDateEdit3", "DBEdit7", "DBEdit1", "DBEdit15", "RG_Origem", "b_adiciona"}, {3}},
        {"origem = 'P', situacao_aprovacao = 'N'", true, "0", {"DBEdit20", "DBEdit2", "B_Novo"},
         {"DBDateEdit2", "DBEdit7", "RG_Origem"}, {0, 1, 3}, true, true},
        // The browser driven off screen: the header stays free; "Adiantamento" needs a caller's
        // leave, "Conversão" a conversion title, and "Folha Pagamento" is never chosen.
        {"origem = 'D'", false, "0", {}, Com(cabecalho, livres), {0, 1, 3, 4}},
        {"origem = 'D'", false, "1", {}, Com(cabecalho, livres), {0, 1, 3, 4, 5}},
        // A payroll title: everything but the electronic-payment note.
        {"origem = 'L'", false, "0",
         Com(kEncargos, {"DBEdit1", "DBEdit2", "b_Fornecedor", "DBEdit13", "B_Local", "DBEdit15", "B_Especie", "DBEdit18",
                         "B_Contrato", "DBEdit20", "b_Empresa", "DBEdit4", "b_indice", "DBEdit7", "DBEdit10", "DBEdit11",
                         "b_Banco", "dbdtDocumento", "b_Matricula", "DBDateEdit1", "DBDateEdit2", "DBDateEdit3",
                         "DBDateEdit4", "edmObservacao", "DBComboBox1", "edtDesconto", "RG_Origem"}),
         {"edmObservacaoPagEletronico"},
         {0, 1, 3, 4}},
        // An advance: neither its supplier nor its origin, and no instalments.
        {"origem = 'A'", false, "0", {"RG_Origem", "DBEdit2", "b_Fornecedor", "b_parcela"},
         {"DBEdit20", "DBEdit1", "DBEdit7", "DBEdit13"}, {0, 1, 3, 4}},
        // A contract title makes no new title.
        {"origem = 'T', id_contrato = 5", false, "0", {"B_Novo"}, {"DBEdit20", "DBEdit2", "DBEdit7"}, {0, 1, 3, 4}, true},
        // Withheld tax: the header and pages locked, but for changing cost and modality rows,
        // deleting modality rows, the notes and the occurrences.
        {"origem = 'D', sequencial_tributacao_entrada = 7", false, "0",
         {"DBEdit20", "DBEdit1", "DBEdit7", "DBEdit13", "DBDateEdit2", "RG_Origem", "b_adiciona", "b_exclui", "b_parcela",
          "DBEdit10"},
         {"b_modifica", "SpeedButton2", "SpeedButton3", "edmObservacao", "edmObservacaoPagEletronico", "b_add_ocorrencia",
          "b_del_ocorrencia", "TabSheet5"},
         {0, 1, 3, 4}},
    };
    // The contract title's contract, which its saves want (the modality rows save the title as it is shown).
    Exec("insert into vorna_fin.tipo_contrato (id_tipo_contrato, descricao, tipo) values (1, 'Fornecimento', 'FO')");
    Exec("insert into vorna_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) values (5, 1, 10)");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.titulo) + (c.listaVisivel ? ", shown" : ", hidden") + ", academic " + c.academico);
        Exec(std::string("update vorna.config_vorna set utiliza_academico = ") + c.academico);
        Exec(std::string("update vorna_fin.titulo_pagar set sequencial_tributacao_entrada = null, situacao_aprovacao = null,"
                         " id_contrato = null, ") +
             c.titulo);
        NovaLista();
        Mostra(c.listaVisivel, [&](TCustomForm&) {
            EXPECT_EQ(Q().State(), dsEdit);
            EXPECT_EQ(Diferentes(c.travados, false), Nomes{});
            EXPECT_EQ(Diferentes(c.editaveis, true), Nomes{});
            EXPECT_EQ(ItensLigados(), c.itens);
            // Locked editors are grey, free ones white.
            EXPECT_EQ(detalhe->DBEdit7->Color, detalhe->DBEdit7->Enabled() ? clWindow : clBtnFace);
            EXPECT_EQ(detalhe->DBEdit20->Color, detalhe->DBEdit20->Enabled() ? clWindow : clBtnFace);
            EXPECT_EQ(detalhe->B_Novo->Visible(), !c.semNovo);
            EXPECT_EQ(detalhe->Novo1->Visible, !c.semNovo);
            EXPECT_EQ(detalhe->Novo1->Enabled, !c.semNovo);
            if (c.semNovo) {
                EXPECT_EQ(detalhe->B_Grava->Left, 0);
                EXPECT_EQ(detalhe->B_Sair->Left, 76);
                EXPECT_EQ(detalhe->b_parcela->Left, 160);
                EXPECT_EQ(detalhe->Novo1->ShortCut, scNone);
            }
        }, c.contrato);
    }
}

// An approved title of a company that does not let approved titles change is only shown: its
// editors locked, the discount type in the menu colour, the grid's popup and "&Novo" off; the
// cost buttons stay for a user who may change the distribution.
TEST_F(RegrasEdicao, AnApprovedTitleShownReadOnlyKeepsTheCostButtonsOnlyForAUserWhoMayChangeTheDistribution) {
    Exec("update vorna.config_vorna set aprovacao_pagamento = 1");
    Exec("update vorna_fin.parametros set altera_titulo_pagar = 0");
    Exec("update vorna_fin.titulo_pagar set situacao_aprovacao = 'A'");
    Exec("insert into vorna_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, data, usuario)"
         " values (20, 'A', date '2025-03-02', 'CHEFE')");
    const struct {
        const char* distribuicao;
        bool custo;
    } casos[] = {{"1", true}, {"0", false}, {"null", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.distribuicao);
        Exec(std::string("update vorna_rh.funcionario set alterar_distribuicao = ") + c.distribuicao);
        Mostra(false, [&](TCustomForm&) {
            EXPECT_FALSE(detalhe->AtivaOuDesativa);
            EXPECT_EQ(Diferentes({"DBEdit13", "RG_Origem", "DBEdit15", "DBDateEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4",
                                  "DBEdit7", "DBEdit2", "edtDesconto", "DBComboBox1", "DBDateEdit4", "DBEdit1", "b_Matricula",
                                  "edmObservacao", "edmObservacaoPagEletronico", "DBEdit10", "dbEdtTaxaBoleto", "B_Novo"},
                                 false),
                      Nomes{});
            EXPECT_EQ(detalhe->DBComboBox1->Color, clMenu);
            EXPECT_TRUE(detalhe->b_parcela->Enabled());
            EXPECT_FALSE(detalhe->Novo1->Enabled);
            EXPECT_FALSE(detalhe->Adiciona1->Enabled);
            EXPECT_EQ(detalhe->altera_distribuicao, c.custo);
            EXPECT_EQ(Diferentes({"b_adiciona", "b_modifica", "b_exclui"}, c.custo), Nomes{});
        });
    }
}

// The origin's clicks on a title being changed: the invoice page and the contract edit follow the
// value, the company its replication switch whatever is clicked.
TEST_F(RegrasEdicao, ClickingAnOriginShowsItsPageAndContractWhileTheCompanyFollowsTheReplication) {
    const struct {
        int item;
        const char* replicacao;
        bool pagina, contrato, empresa;
    } casos[] = {
        {1, "0", true, true, true},     // "Contratos"
        {4, "0", false, false, true},   // "Previsões"
        {1, "1", true, true, false},
        {0, "1", true, false, false},   // "Notas de Entradas"
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.item) + " replication " + c.replicacao);
        Exec(std::string("update vorna.config_vorna set utiliza_replicacao_dados = '") + c.replicacao + "'");
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe")
            .Focus("RG_Origem")
            .SelectItem("RG_Origem", c.item)
            .Do("chosen", [&](TCustomForm&) {
                EXPECT_EQ(Q().FieldByName("ORIGEM")->AsString(), detalhe->RG_Origem->Values[c.item]);
                EXPECT_EQ(detalhe->TabSheet6->TabVisible, c.pagina);
                EXPECT_EQ(detalhe->DBEdit18->Visible(), c.contrato);
                EXPECT_EQ(detalhe->Label40->Visible(), c.contrato);
                EXPECT_EQ(detalhe->DBEdit20->Enabled(), c.empresa);
                EXPECT_EQ(detalhe->DBEdit20->Color, c.empresa ? clWindow : clBtnFace);
            })
            .Close(mrCancel)
            .AnswerRemaining(mbNo);
        Altera();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_TRUE(ui.Messages().size() <= 1u) << ui.Trail();   // at most the close question
    }
}

// With the academic module, "Acadêmico" shows the enrolment document in its place; leaving the
// group on "Contratos" moves on to the contract.
TEST_F(RegrasEdicao, AnAcademicTitleShowsItsDocumentAndLeavingAContractGoesToTheContract) {
    Exec("update vorna.config_vorna set utiliza_academico = 1");
    NovaLista();
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Focus("RG_Origem")
        .SelectItem("RG_Origem", "Acadêmico")
        .Do("the document", [&](TCustomForm&) {
            EXPECT_EQ(Q().FieldByName("ORIGEM")->AsString(), "C");
            EXPECT_TRUE(detalhe->dbdtDocumento->Visible());
            EXPECT_TRUE(detalhe->b_Matricula->Visible());
            EXPECT_TRUE(detalhe->lblDocumento->Visible());
            EXPECT_EQ(detalhe->dbdtDocumento->Left, 622);
            EXPECT_EQ(detalhe->dbdtDocumento->Top, 100);
            EXPECT_EQ(detalhe->b_Matricula->Left, 698);
            EXPECT_FALSE(detalhe->DBEdit18->Visible());
            EXPECT_FALSE(detalhe->TabSheet6->TabVisible);
        })
        .SelectItem("RG_Origem", "Contratos")
        .Focus("DBEdit1")
        .Do("the contract", [&](TCustomForm& f) {
            EXPECT_FALSE(detalhe->dbdtDocumento->Visible());
            EXPECT_TRUE(detalhe->DBEdit18->Visible());
            EXPECT_EQ(f.ActiveControl(), detalhe->DBEdit18);
        })
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    Altera();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
}

// Title 20 as an invoice title: invoice 50 by its link, invoice 51 by a due-date row of the title.
class DesvinculaNotas : public RegrasEdicao {
protected:
    void SetUp() override {
        RegrasEdicao::SetUp();
        if (HasFatalFailure()) return;
        Exec("insert into vorna_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, especie, serie, valor_total)"
             " values (50, 1001, 'NFE', '1', 1500), (51, 1002, 'NFE', '1', 1000)");
        Exec("update vorna_fin.titulo_pagar set origem = 'M', sequencial_nota_entrada = 50");
        Exec("insert into vorna_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar,"
             " valor_pago) values (1, 51, 20, 1000), (2, 51, 99, 500)");
    }
    std::string Vinculo() { return Coluna("nvl(to_char(sequencial_nota_entrada), '-')"); }
    std::string Vencimentos() { return Valor("select count(*) from vorna_mat.vencimentos_nota where sequencial_titulo_pagar = 20"); }
};

TEST_F(DesvinculaNotas, OtherExpensesAskFirstThenUnlinkTheInvoicesAtOnceOrNotAtAll) {
    const char* pergunta = "As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?";
    const struct {
        const char* nome;
        TMsgDlgBtn resposta;
        bool recusa;        // the due-date rows refuse their delete
        int item;           // the origin item after the answer
        const char* vinculo;
        const char* vencimentos;
        int notas;          // the invoices the page lists
        bool transacao;     // the unlink runs inside a transaction someone else opened
    } casos[] = {
        {"no", mbNo, false, 0, "50", "1", 2, false},
        {"yes", mbYes, false, 3, "-", "0", 0, false},
        {"yes inside a transaction", mbYes, false, 3, "-", "0", 0, true},
        // Last: the trigger stays.
        {"yes inside a transaction, the delete refused", mbYes, true, 3, "50", "1", 2, true},
        {"yes, the delete refused", mbYes, true, 3, "50", "1", 2, false},
    };
    bool recusando = false;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.recusa && !std::exchange(recusando, true))
            Exec("create trigger vorna_mat.tr_vencimentos_recusa before delete on vorna_mat.vencimentos_nota"
                 " begin select raise(abort, 'exclusão recusada'); end");
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe")
            .Do("the invoices", [&](TCustomForm&) {
                EXPECT_EQ(detalhe->Q_NotaEntrada->RecordCount(), 2);
                EXPECT_EQ(detalhe->RG_Origem->ItemIndex(), 0);
                if (c.transacao) Q().Database().StartTransaction();
            })
            .Focus("RG_Origem")
            .SelectItem("RG_Origem", 3)
            .AnswerMessage(c.resposta, pergunta);
        if (c.recusa)
            ui.ExpectForm("F_Erro")
                .Do("the error", [&](TCustomForm& f) {
                    const std::string texto = dynamic_cast<TF_Erro&>(f).Memo1->Text();
                    EXPECT_NE(texto.find("exclusão recusada"), std::string::npos) << texto;
                })
                .Click("SpeedButton1");
        ui.Do("answered", [&](TCustomForm&) {
              EXPECT_EQ(detalhe->RG_Origem->ItemIndex(), c.item);
              EXPECT_EQ(Q().FieldByName("ORIGEM")->AsString(), detalhe->RG_Origem->Values[c.item]);
              // Already in the database, whatever the title's save does later.
              EXPECT_EQ(Vinculo(), c.vinculo);
              EXPECT_EQ(Vencimentos(), c.vencimentos);
              EXPECT_EQ(detalhe->Q_NotaEntrada->RecordCount(), c.notas);
              // The unit leaves a transaction it did not open to its owner, to end it.
              EXPECT_EQ(Q().Database().InTransaction(), c.transacao);
              if (c.transacao) Q().Database().Commit();
          })
            .Close(mrCancel)
            .AnswerRemaining(mbNo);
        Altera();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        ASSERT_FALSE(ui.Messages().empty());
        EXPECT_EQ(ui.Messages()[0].text, pergunta);
        EXPECT_EQ(ui.Messages()[0].icon, mtWarning);
        EXPECT_EQ(Vinculo(), c.vinculo);
        EXPECT_EQ(Valor("select count(*) from vorna_mat.vencimentos_nota where sequencial_titulo_pagar = 99"), "1");
        // Back as it was for the next case.
        Exec("update vorna_fin.titulo_pagar set origem = 'M', sequencial_nota_entrada = 50");
        if (Vencimentos() == "0")
            Exec("insert into vorna_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada,"
                 " sequencial_titulo_pagar, valor_pago) values (1, 51, 20, 1000)");
    }
}

}  // namespace
}  // namespace vorna::test
