// The return approval detail under the scripted user, on the return order fixture with a title of
// order 5001: what it shows in normal mode (header, instructions, discounted items each once,
// commission rows and sums), the title and the order it opens from there, the history mode opened
// from the return order entry, and the refusals when its inputs are missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "host/api/HostAprovacao.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "sales/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"
#include "sales/returns/pedido_devolucao_fixture.h"

namespace vorna::test {
namespace {

// Title 4001 of order 5001 (related twice, through two of its invoices), agent 20; fifteen
// invoices of the order; two instructions; five items of which four carry a discount; three
// commission rows, two of a kind that debits. Title 4002 of order 5002: no discount, no rows.
const char* const kDadosAprovacao[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (1, 'EMPRESA UM LTDA')",
    "insert into vorna.usuario_empresa values ('DEMO', 1)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber) values (1, 'DEMO', 1)",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.grupo_empenho values (1, 'RECEITAS', 'R')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
    " values (3101, 'VENDAS', 1, 1, 1)",
    "insert into vorna_fin.parametros (codigo_empresa, codigo_especie_cobranca, obrig_aprov_receber_manuais) values (1, 1, 0)",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_empenho, sequencial_especie_titulo, codigo_cliente, codigo_representante, valor, data_vencimento,"
    " data_vencimento_original, origem, manual, observacao) values"
    " (4001, 'T4001', 1, 1, 3101, 1, 10, 20, 2000, date '2025-04-10', date '2025-04-10', 'T', 0, 'ANTES'),"
    " (4002, 'T4002', 1, 1, 3101, 1, 10, 20, 500, date '2025-04-10', date '2025-04-10', 'T', 0, null)",
    "insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,"
    " sequencial_pedido, sequencial_nota_saida) values (1, 4001, 5001, 9001), (2, 4001, 5001, 9002),"
    " (3, 4002, 5002, null)",
    "insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, sequencial_pedido) values"
    " (9001, 100001, 5001), (9002, 100002, 5001), (9003, 100003, 5001), (9004, 100004, 5001), (9005, 100005, 5001),"
    " (9006, 100006, 5001), (9007, 100007, 5001), (9008, 100008, 5001), (9009, 100009, 5001), (9010, 100010, 5001),"
    " (9011, 100011, 5001), (9012, 100012, 5001), (9013, 100013, 5001), (9014, 100014, 5001), (9015, 100015, 5001)",
    "insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao) values (1, 'PRORROGAR VENCIMENTO'),"
    " (3, 'PROTESTAR')",
    "insert into vorna_fin.remessa values (1, 77, date '2025-03-01')",
    "insert into vorna_fin.retorno values (1, date '2025-03-02')",
    "insert into vorna_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
    " codigo_instrucao_cobranca, data, usuario_criacao, complemento, observacao, sequencial_remessa, sequencial_retorno)"
    " values (62, 4001, 1, date '2025-03-05', 'BETO', '10/04/2025', 'CURTA', null, null),"
    " (61, 4001, 3, date '2025-03-01', 'ANA', '', null, 1, 1)",
    "insert into vorna_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, ativo) values"
    " (1, 'AVARIA', 1), (2, 'SOBRA DE CARGA', 1)",
    "insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,"
    " valor_unitario, quantidade_devolvida, desconto, codigo_motivo_devolucao, tipo_devolucao) values"
    " (7001, 5001, 101, 10, 10, 2, 10, 1, 'D'), (7002, 5001, 102, 40, 12, 3, 5.5, 2, 'B'),"
    " (7003, 5001, 201, 5, 8, 0, 0, null, null), (7004, 5001, 202, 5, 8, 1, 1, null, 'Q'),"
    " (7005, 5001, 101, 2, 10, 1, 2, 1, 'R'), (7101, 5002, 101, 1, 10, 0, 0, null, null)",
    "insert into vorna_fin.especie_comissao (sequencial_especie_comissao, codigo_especie_comissao, descricao, operacao)"
    " values (1, 'DEV', 'DEVOLUCAO', 'D'), (2, 'VEN', 'VENDA', 'C')",
    "insert into vorna_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_empresa, codigo_representante,"
    " sequencial_especie_comissao, sequencial_pedido, data_criacao, usuario, data, tipo_liberacao, documento,"
    " valor_base, aliquota_comissao, valor) values"
    " (1, 1, 20, 2, 5001, date '2025-02-03', 'ANA', date '2025-02-10', 'C', 'NF 100001', 1500, 3, 45),"
    " (2, 1, 20, 1, 5001, date '2025-02-04', 'ANA', date '2025-02-10', 'C', 'NF 100002', 500, 3, 15),"
    " (3, 1, 20, 1, 5001, date '2025-03-06', 'BETO', null, 'D', 'DEV 77', 200, 3, 6)",
};

// The first 100 characters of the fifteen invoice numbers joined.
const char* const kNotas =
    "100001, 100002, 100003, 100004, 100005, 100006, 100007, 100008, 100009, 100010, 100011, 100012, 1000";

// What the last test expects to be told when the detail is shown without an approval screen.
const char* const kSemTela =
    "Detalhes da devolução: a tela de aprovação de títulos não está aberta, não há título para mostrar.";

using D = TF_AprovacaoTituloPagarDetalhe;

// Holds the host's side of the detail, an approval screen with its two data sets, and the two ways
// to open it: Mostra for normal mode and MostraHistorico for history mode. Both block until the
// forms close, so a test queues its steps on the driver first and the checks run inside them.
class AprovacaoDetalhe : public CopiaBancoHost {
protected:
    void SetUp() override {
        // Built once, by the first test. The order's rows go in before the approval's, which refer
        // to them, such as order 5001 and agent 20. Each test then works on a copy, because some
        // of them drop tables that others need.
        static TDbConnection& modelo = [] () -> TDbConnection& {
            std::vector<const char*> dados(std::begin(kDadosPedido), std::end(kDadosPedido));
            dados.insert(dados.end(), std::begin(kDadosAprovacao), std::end(kDadosAprovacao));
            return CriaModelo(dados);
        }();
        AbreCopia(modelo);
        // Makes the observation of instruction 61 longer than the 250 characters the grid shows,
        // while that of 62 stays short. The normal mode test relies on both.
        Exec("update vorna_fin.instrucao_titulo set observacao = '" + std::string(300, 'x') +
             "' where sequencial_instrucao_receber = 61");
    }
    void TearDown() override {
        // The screen goes before the database does. Left to the fixture's destructor, it would
        // outlive the base class's TearDown.
        tela.reset();
        FrameDatabase::TearDown();
    }
    // The host's approval screen on company 1 and a title.
    void Tela(int titulo) {
        // The column is defined before CreateDataSet, and the record is appended after it. The
        // appended record is the current one, which is where the detail finds its company and
        // title. Meant to be called once in a test, before Mostra.
        empresas.FieldDefs.Add("CODIGO_EMPRESA", ftInteger);
        empresas.CreateDataSet();
        empresas.AppendRecord({Variant(1)});
        titulos.FieldDefs.Add("SEQUENCIAL_TITULO_RECEBER", ftInteger);
        titulos.CreateDataSet();
        titulos.AppendRecord({Variant(titulo)});
        tela = std::make_unique<TF_AprovacaoTituloPagar>();
        // The screen gets plain addresses of the fixture's data sets, which must stay alive as
        // long as it does.
        tela->Q_Empresa = &empresas;
        tela->Q_TituloReceber = &titulos;
    }
    // The detail shown in normal mode, as the host shows it.
    void Mostra(UiDriver& ui) {
        // Added after the caller's steps, so it closes the detail and lets ShowModal return. A
        // test must therefore queue its own steps before calling this, and leave the detail as the
        // active form at their end.
        ui.Click("B_Sair");
        // The global is set as the host would set it, while the unique_ptr owns the form. The
        // explicit reset below destroys it early enough to check that the global was cleared.
        std::unique_ptr<D> detalhe(F_AprovacaoTituloPagarDetalhe = new D(nullptr));
        detalhe->ShowModal();
        detalhe.reset();
        EXPECT_EQ(F_AprovacaoTituloPagarDetalhe, nullptr);
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        // Steps left over mean the forms closed before the script was through, which would
        // otherwise pass with checks not run.
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    // The return order entry in history mode on order 5001, as the host's screen opens it.
    void MostraHistorico(UiDriver& ui, double titulo) {
        auto assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>();
        TQuery& pedido = *assistente->Q_Pedido;
        // Closed, given its parameter and opened again, so that the query stands on order 5001
        // when the entry takes it over.
        pedido.Close();
        pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(5001);
        pedido.Open();
        // Closes the entry, not the detail. Steps that open the detail from the entry must end
        // with a B_Sair of their own, or this one is spent on the detail.
        ui.Click("B_Sair");
        auto digitacao = std::make_unique<TF_DevolucaoDigitacaoPedido>(assistente.get());
        // Both fields are set before AlteraRegistro, which shows the entry and runs the queued
        // steps before it returns.
        digitacao->Historico_Pedido = true;
        digitacao->sequencial_titulo_historico = titulo;
        digitacao->AlteraRegistro(pedido);
        // The entry is destroyed before the assistant it was created on, which goes at the end of
        // the function.
        digitacao.reset();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    // An unchecked cast: use it just in steps where the detail is the active form.
    static D& Detalhe(TCustomForm& f) { return static_cast<D&>(f); }
    // A grid's rows as the user sees them, "|" between cells and ";" between rows.
    static std::string Grade(TDBGrid& g) {
        TDataSet* d = g.DataSource()->DataSet();
        std::string out;
        const int colunas = static_cast<int>(g.VisibleColumns().size());
        // CellText takes rows from 1 and columns from 0, and the columns are counted among the
        // visible ones, so a hidden column does not shift the result. Two rows of two cells read
        // "a|b;c|d", and a data set without records gives an empty text.
        for (int r = 1; r <= d->RecordCount(); ++r) {
            if (r > 1) out += ";";
            for (int c = 0; c < colunas; ++c) out += (c ? "|" : "") + g.CellText(r, c);
        }
        return out;
    }
    static std::vector<std::string> Titulos(TDBGrid& g) {
        std::vector<std::string> t;
        for (TColumn* c : g.VisibleColumns()) t.push_back(c->TitleCaption());
        return t;
    }
    // Seven captions joined by "|": order, invoices, title, agent, base value, commission and
    // reversal. For order 5001 the last three come out as 2.000,00 (1500 + 500) and 60,00 (45 +
    // 15) from the two rows released as C, and 6,00 from the row released as D.
    static std::string Cabecalho(D& d) {
        return d.DBText_Pedido->Caption() + "|" + d.DBText_NotaFiscal->Caption() + "|" + d.DBText_Titulo->Caption() + "|" +
               d.DBText_Agente->Caption() + "|" + d.DBText_ValorBase->Caption() + "|" + d.DBText_Comissao->Caption() +
               "|" + d.DBText_Extorno->Caption();
    }
    // The order 5001's items and commission rows as the detail lists them.
    static void EsperaPedido5001(D& d) {
        // Item 7003 has no discount and is left out. Items 7001 and 7005 are the same product and
        // still make two rows. The types D, B, Q and R are shown as words, and 7004, which has no
        // reason, is listed with that cell blank.
        EXPECT_EQ(Grade(*d.DBGrid_Itens), "PICANHA CX|2,00|10,00|AVARIA|Devolução;COSTELA KG|3,00|5,50|SOBRA DE CARGA|Bonificação;"
                                          "COSTELA PONTA|1,00|1,00||Quebra de Peso;PICANHA CX|1,00|2,00|AVARIA|Refaturamento");
        TQuery& c = *d.Q_Comissao;
        for (c.First(); !c.Eof(); c.Next()) {
            // The debit sum goes by the operation of the commission kind, not by the release type:
            // rows 2 and 3 are of the debit kind DEV, so 15 + 6 = 21. The header's reversal counts
            // row 3 alone, the one released as D, hence 6.
            EXPECT_EQ(c.FieldByName("VALOR")->DisplayText(), "21,00") << "the debit rows summed, once per item";
            // 10 + 5.5 + 1 + 2, the discounts of the four listed items, repeated on each row of
            // the query.
            EXPECT_EQ(c.FieldByName("DESCONTO_TOTAL")->AsFloat(), 18.5);
        }
        EXPECT_EQ(Grade(*d.DBGrid_ContaCorrente),
                  "C|03/02/2025|ANA|10/02/2025|NF 100001|45,00|1.500,00|3,00;"
                  "C|04/02/2025|ANA|10/02/2025|NF 100002|15,00|500,00|3,00;"
                  "D|06/03/2025|BETO||DEV 77|6,00|200,00|3,00");
    }

    // The screen below points into these. It is declared after them, so it would be destroyed
    // first even without TearDown. semColuna is a member and not a local of the step that fills
    // it, because the screen keeps its address after that step ends.
    TClientDataSet empresas, titulos, semColuna;
    std::unique_ptr<TF_AprovacaoTituloPagar> tela;
};

TEST_F(AprovacaoDetalhe, NormalModeShowsTheApprovalScreensTitleWithItsInstructionsItemsAndCommission) {
    Tela(4001);
    UiDriver ui;
    ui.Do("the title 4001 of order 5001", [](TCustomForm& f) {
        auto& d = Detalhe(f);
        EXPECT_EQ(f.Caption(), "Detalhes da Devolução");
        EXPECT_FALSE(d.titulo_historico);
        // Fifteen invoices joined with ", " are longer than the header holds, so the text stops
        // after 100 characters, in the middle of the thirteenth number. The title is related to
        // the order twice and still appears once.
        EXPECT_EQ(Cabecalho(d), std::string("5001|") + kNotas + "|T4001| 00000020 - AGENTE VINTE LTDA|2.000,00|60,00|6,00");
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet_Instrucoes);
        EXPECT_EQ(d.b_detalhe->Caption(), "&Título Receber");
        EXPECT_EQ(d.b_imprime->Caption(), "&Pedido");
        EXPECT_TRUE(d.b_imprime->Enabled());
        EXPECT_EQ(Titulos(*d.DBGrid_Instrucoes),
                  (std::vector<std::string>{"Data", "Usuário", "Descrição", "Complemento", "Observação"}));
        // Instruction 62 was inserted first, yet 61 comes first here, with the earlier date. Of
        // its 300 characters 250 are shown.
        EXPECT_EQ(Grade(*d.DBGrid_Instrucoes), "01/03/2025|ANA|PROTESTAR||" + std::string(250, 'x') +
                                                   ";05/03/2025|BETO|PRORROGAR VENCIMENTO|10/04/2025|CURTA");
        // Read from the query's current record, instruction 61, the one tied to a shipment and a
        // return. The number 77 belongs to the shipment it refers to, whose key is 1.
        EXPECT_EQ(d.Q_Instrucao->FieldByName("NUMERO_REMESSA")->AsString() + "|" +
                      d.Q_Instrucao->FieldByName("DATA_REMESSA")->AsString() + "|" +
                      d.Q_Instrucao->FieldByName("DATA_RETORNO")->AsString(),
                  "77|01/03/2025|02/03/2025");
        EXPECT_EQ(Titulos(*d.DBGrid_Itens), (std::vector<std::string>{"Produto", "Qtde Devolvida", "Desconto", "Motivo", "Tipo"}));
        EXPECT_EQ(Titulos(*d.DBGrid_ContaCorrente),
                  (std::vector<std::string>{"Tipo", "Data Criação", "Usuário", "Liberação", "Documento", "Comissão",
                                            "Valor Base", "Alíquota"}));
        EsperaPedido5001(d);
    });
    Mostra(ui);
}

TEST_F(AprovacaoDetalhe, AnOrderWithoutDiscountsOrCommissionRowsListsNoItemAndEmptySums) {
    Tela(4002);
    UiDriver ui;
    ui.Do("title 4002 of order 5002", [](TCustomForm& f) {
        auto& d = Detalhe(f);
        // The title is worth 500, yet the base value is blank: the sums come from the commission
        // rows, and order 5002 has none. Its relation carries no invoice, so that part is blank
        // too.
        EXPECT_EQ(Cabecalho(d), "5002||T4002| 00000020 - AGENTE VINTE LTDA|||");
        // The order does have an item, 7101, but with no discount, so it is not listed.
        EXPECT_EQ(Grade(*d.DBGrid_Itens), "");
        EXPECT_EQ(Grade(*d.DBGrid_ContaCorrente), "");
        EXPECT_EQ(Grade(*d.DBGrid_Instrucoes), "");
    });
    Mostra(ui);
}

TEST_F(AprovacaoDetalhe, TitleReceivableShowsTheApprovalScreensTitleReadOnlyAndRestartsTheScreensTimer) {
    Tela(4001);
    UiDriver ui;
    ui.Click("b_detalhe")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe")
        .Do("read-only on 4001", [](TCustomForm& f) {
            auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            EXPECT_EQ(t.MainTable->FieldByName("CHAVE")->AsInteger(), 4001);
            EXPECT_FALSE(t.B_Grava->Enabled());
            EXPECT_TRUE(t.B_Sair->Enabled());
            // Writes to the data set directly, past the locked controls, so there is a change that
            // closing the view could save or ask about. The checks after Mostra show that it does
            // neither.
            t.MainTable->FieldByName("OBSERVACAO")->SetAsString("NAO GRAVAR");
        })
        .PressKey(VK_ESCAPE)
        .Do("the timer on again", [this](TCustomForm& f) {
            EXPECT_EQ(f.Name(), "F_AprovacaoTituloPagarDetalhe");
            EXPECT_TRUE(tela->Timer1->Enabled);
            // Switched off by hand so that the next check proves a second restart and does not
            // just find the first one still in force.
            tela->Timer1->Enabled = false;
            // The next view fails: the screen's company row lacks its column.
            semColuna.FieldDefs.Add("EMPRESA", ftInteger);
            semColuna.CreateDataSet();
            semColuna.AppendRecord({Variant(1)});
            // The new company row has a column EMPRESA and no CODIGO_EMPRESA. The next click on
            // b_detalhe therefore fails on the way to the title and brings up the error form.
            tela->Q_Empresa = &semColuna;
        })
        .Click("b_detalhe")
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .Do("the timer on again after the failure", [this](TCustomForm&) { EXPECT_TRUE(tela->Timer1->Enabled); });
    Mostra(ui);
    // No question was asked on Esc, although a field had been changed.
    EXPECT_TRUE(ui.Messages().empty()) << "closing the view asks nothing";
    EXPECT_EQ(Scalar("select observacao from vorna_fin.titulo_receber where sequencial_titulo_receber = 4001"), "ANTES");
}

TEST_F(AprovacaoDetalhe, OrderShowsTheOrderLockedOnAnAssistantOfItsOwnReleasedAfterwards) {
    Tela(4001);
    // Remembers what the global pointed at, which need not be null, so the last step can check
    // that it was put back.
    TF_DevolucaoMercadoriaAssistente* const antes = F_DevolucaoMercadoriaAssistente;
    int componentes = 0;
    UiDriver ui;
    // Counted before the order is opened. The forms opened from the detail are owned by it, so one
    // that was not released would raise the count at the end.
    ui.Do("count", [&componentes](TCustomForm& f) { componentes = f.ComponentCount(); })
        .Click("b_imprime")
        .ExpectForm("F_DevolucaoDigitacaoPedido")
        .Do("order 5001 locked", [](TCustomForm& f) {
            auto& p = static_cast<TF_DevolucaoDigitacaoPedido&>(f);
            // The chain of owners: the detail owns both the entry and the assistant, and the
            // assistant owns the query the entry edits.
            EXPECT_EQ(p.Owner(), F_AprovacaoTituloPagarDetalhe);
            EXPECT_EQ(p.MainTable->Owner(), F_DevolucaoMercadoriaAssistente);
            EXPECT_EQ(F_DevolucaoMercadoriaAssistente->Owner(), F_AprovacaoTituloPagarDetalhe);
            EXPECT_EQ(p.MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 5001);
            // The record is in edit state all the same. The lock rests on the disabled buttons and
            // the read-only edits checked below, and on the shortcuts having no effect.
            EXPECT_EQ(p.MainTable->State(), dsEdit);
            EXPECT_TRUE(p.B_Sair->Enabled());
            EXPECT_FALSE(p.B_Grava->Enabled());
            EXPECT_FALSE(p.B_Novo->Enabled());
            EXPECT_FALSE(p.b_adiciona->Enabled());
            // What the entry's own show would switch on again.
            EXPECT_FALSE(p.B_TabelaPreco->Enabled());
            EXPECT_FALSE(p.B_CondicaoPagamento->Enabled());
            EXPECT_FALSE(p.b_representante->Enabled());
            EXPECT_TRUE(p.DBEdit1->ReadOnly());
            EXPECT_TRUE(p.DBEdit5->ReadOnly());
        })
        .PressKey('S', ssCtrl)
        .PressKey(VK_INSERT)
        .Click("B_Sair")
        .Do("both released", [&componentes, antes](TCustomForm& f) {
            // Back on the detail: the component count is the one taken at the start, the entry's
            // global is null and the assistant's has its earlier value again.
            EXPECT_EQ(f.Name(), "F_AprovacaoTituloPagarDetalhe");
            EXPECT_EQ(f.ComponentCount(), componentes);
            EXPECT_EQ(F_DevolucaoDigitacaoPedido, nullptr);
            EXPECT_EQ(F_DevolucaoMercadoriaAssistente, antes);
        });
    Mostra(ui);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    // Ctrl+S and Insert must have changed nothing: the order still has no romaneio, none was
    // created, and its items are still the five from 7001 to 7005.
    EXPECT_EQ(Rows("select sequencial_pedido, sequencial_romaneio from vorna_ven.pedido order by 1"), "5001|");
    EXPECT_EQ(Scalar("select count(*) from vorna_ven.romaneio"), "0");
    EXPECT_EQ(Scalar("select count(*) from vorna_ven.item_pedido where sequencial_pedido = 5001"), "5");
}

TEST_F(AprovacaoDetalhe, OrderReleasesTheAssistantAndTheEntryWhenAStepFails) {
    Tela(4001);
    // Acts on this test's copy of the database alone.
    Exec("drop table vorna_ven.secao_comercial");   // the order's statement no longer runs
    TF_DevolucaoMercadoriaAssistente* const antes = F_DevolucaoMercadoriaAssistente;
    UiDriver ui;
    // The failure is shown on the error form and, once that is closed, the detail is active again.
    // Mostra's B_Sair then has to close it normally, so a form left open would also break the
    // script.
    ui.Click("b_imprime").ExpectForm("F_Erro").Click("SpeedButton1").Do("released", [antes](TCustomForm& f) {
        EXPECT_EQ(f.Name(), "F_AprovacaoTituloPagarDetalhe");
        EXPECT_EQ(F_DevolucaoDigitacaoPedido, nullptr);
        EXPECT_EQ(F_DevolucaoMercadoriaAssistente, antes);
    });
    Mostra(ui);
}

TEST_F(AprovacaoDetalhe, HistoryModeShowsTheEntrysTitleAndOrderAndTheTitleOnAListOfItsOwn) {
    // The user's own list is open behind the entry.
    auto lista = std::make_unique<TF_Titulo_Receber_Novo>(nullptr);
    // Set by hand, so the detail finds a list already open and has to bring the global back to it
    // afterwards.
    F_Titulo_Receber_Novo = lista.get();
    // Kept for the same reason as the list: the detail form opened below must not leave its own
    // address in the global.
    TF_Titulo_Receber_Novo_Detalhe* const detalheDoUsuario = F_Titulo_Receber_Novo_Detalhe;
    UiDriver ui;
    ui.Click("b_devolucao")
        .ExpectForm("F_AprovacaoTituloPagarDetalhe")
        .Do("the history title and the entry's order", [](TCustomForm& f) {
            auto& d = Detalhe(f);
            EXPECT_TRUE(d.titulo_historico);
            // In history mode the entry owns the detail. There is no approval screen in this test,
            // so title and order must come from the entry.
            EXPECT_EQ(d.Owner(), F_DevolucaoDigitacaoPedido);
            EXPECT_EQ(Cabecalho(d), std::string("5001|") + kNotas + "|T4001| 00000020 - AGENTE VINTE LTDA|2.000,00|60,00|6,00");
            EXPECT_EQ(d.Q_Instrucao->RecordCount(), 2);
            EsperaPedido5001(d);
            // The order cannot be opened from here. Ctrl+P is pressed below, with the focus on a
            // grid, to check that the keyboard does not get round the disabled button.
            EXPECT_FALSE(d.b_imprime->Enabled());
        })
        .Focus("DBGrid_Instrucoes")
        .PressKey('P', ssCtrl)
        .Click("b_detalhe")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe")
        .Do("a list of its own on 4001, the detail locked", [&lista](TCustomForm& f) {
            auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            TF_Titulo_Receber_Novo* propria = F_Titulo_Receber_Novo;
            // An ASSERT, because the lines below look into the detail's own list and would mean
            // nothing on the user's.
            ASSERT_NE(propria, lista.get());
            EXPECT_EQ(propria->Owner(), F_AprovacaoTituloPagarDetalhe);
            EXPECT_TRUE(propria->consulta);
            TQuery& q = *propria->Q_Titulo_Receber;
            // Company 1, title 4001, and the open, settled and overdue filters all on, so the
            // title is found whatever its state.
            EXPECT_EQ(q.ParamByName("EMPRESA").AsString() + "|" + q.ParamByName("CHAVE").AsString() + "|" +
                          q.ParamByName("ABERTO").AsString() + q.ParamByName("LIQUIDADO").AsString() +
                          q.ParamByName("VENCIDO").AsString(),
                      "1|4001|SSS");
            EXPECT_EQ(t.MainTable->FieldByName("CHAVE")->AsInteger(), 4001);
            // Goes over the whole array of editors, so an editor added to the form later is
            // checked as well. Either read-only or disabled will do.
            for (int i = 0; i < TF_Titulo_Receber_Novo_Detalhe::cCampos; ++i)
                EXPECT_TRUE(t.Editores[i]->ReadOnly() || !t.Editores[i]->Enabled()) << t.Editores[i]->Name();
            EXPECT_TRUE(t.B_Sair->Enabled());
            EXPECT_FALSE(t.B_Grava->Enabled());
            EXPECT_FALSE(t.Novo1->Visible);
            EXPECT_FALSE(t.Grava1->Visible);
            EXPECT_FALSE(t.B_GerarParcelas->Visible());
            EXPECT_TRUE(t.rgOrigem->ReadOnly());
            // A change made behind the locked editors. After Esc the database must still hold
            // ANTES, and no question may have been asked.
            t.MainTable->FieldByName("OBSERVACAO")->SetAsString("NAO GRAVAR");
        })
        .PressKey(VK_ESCAPE)
        .Do("the user's list named again", [&lista, detalheDoUsuario](TCustomForm& f) {
            EXPECT_EQ(f.Name(), "F_AprovacaoTituloPagarDetalhe");
            // The list opened for the view is gone and the global names the user's list again, not
            // null.
            EXPECT_EQ(F_Titulo_Receber_Novo, lista.get());
            EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe, detalheDoUsuario);
        })
        .Click("B_Sair");
    // The script above ends with the detail's B_Sair. MostraHistorico adds another one, for the
    // entry.
    MostraHistorico(ui, 4001);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    int detalhes = 0;
    // Counts the showings of the entry. The first is the one MostraHistorico makes, and a second
    // would mean that Ctrl+P had opened the order.
    for (const std::string& f : ui.FormsShown()) detalhes += f.find("F_DevolucaoDigitacaoPedido") != std::string::npos;
    EXPECT_EQ(detalhes, 1) << "Ctrl+P opened no order";
    EXPECT_EQ(Scalar("select observacao from vorna_fin.titulo_receber where sequencial_titulo_receber = 4001"), "ANTES");
    // Cleared by hand, since `lista` is destroyed when the test ends and later tests must not find
    // its address here.
    F_Titulo_Receber_Novo = nullptr;
}

TEST_F(AprovacaoDetalhe, HistoryModeReleasesTheTitlesListWhenItFails) {
    // The table is dropped before anything opens, yet the entry and the detail still come up. The
    // failure is met when b_detalhe opens the list of titles.
    Exec("drop table vorna_fin.titulo_receb_inconsistencia");   // the list's statement no longer runs
    int componentes = 0;
    UiDriver ui;
    ui.Click("b_devolucao")
        .Do("count", [&componentes](TCustomForm& f) { componentes = f.ComponentCount(); })
        .Click("b_detalhe")
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .Do("released", [&componentes](TCustomForm& f) {
            EXPECT_EQ(f.Name(), "F_AprovacaoTituloPagarDetalhe");
            EXPECT_EQ(f.ComponentCount(), componentes);
            // Null here, unlike in the test before, because no list of the user's was open.
            EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
        })
        .Click("B_Sair");
    MostraHistorico(ui, 4001);
}

TEST_F(AprovacaoDetalhe, WithoutItsInputsTheDetailRefusesAndOpensNothing) {
    UiDriver semTitulo;
    // The button is pressed on the entry, which answers with a message and does not show the
    // detail, so there is no B_Sair for a detail in this script.
    semTitulo.Click("b_devolucao").AnswerMessage(mbOK, kSemTituloHistorico);
    // Title 0 means that the entry has no history title.
    MostraHistorico(semTitulo, 0);
    for (const std::string& f : semTitulo.FormsShown()) EXPECT_EQ(f.find("F_AprovacaoTituloPagarDetalhe"), std::string::npos);

    UiDriver semTela;
    semTela.AnswerMessage(mbOK, kSemTela);
    // Tela was not called, so there is no approval screen to take a title from. The form is not
    // put in the global either.
    D detalhe;
    // Returns without waiting for a B_Sair: the one step of the script answers the message.
    EXPECT_EQ(detalhe.ShowModal(), mrCancel);
    EXPECT_FALSE(semTela.Failed()) << semTela.Failure();
    EXPECT_EQ(semTela.StepsLeft(), 0) << semTela.Trail();
    ASSERT_EQ(semTela.Messages().size(), 1u);
    EXPECT_EQ(semTela.Messages()[0].icon, mtError);
    // The refusal comes before the data is read, so none of the four queries may be open.
    for (TQuery* q : {detalhe.Q_Detalhes, detalhe.Q_Instrucao, detalhe.Q_Comissao, detalhe.Q_ContaCorrente})
        EXPECT_FALSE(q->Active()) << q->Name();
}

}  // namespace
}  // namespace vorna::test
