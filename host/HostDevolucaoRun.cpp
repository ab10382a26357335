/*
 * Plays a whole return of one demo order through the assistant and writes what it left behind as a
 * text report. The return context is filled from the database first, then the user's steps are set
 * up, and only then is the library's entry point called, since the steps act on the forms it
 * opens. The context belongs to the host's returns screen and works both ways: it carries the
 * order's data in, and the report reads the assistant's results from it afterwards. The demo data
 * for the order must already be loaded.
 */
#include "host/HostDevolucaoRun.h"

#include <cstdio>

#include "host/DevolucaoRoutines.h"
#include "host/HostRoutines.h"
#include "host/HostRun.h"
#include "host/PluginLoader.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The demo's return: order 8601 back whole for re-billing (host/demo/88_devolucao_assistente.sql).
constexpr double kPedido = 8601;
// The demo entered another order of the client today (the return order demo).
constexpr const char* kMesmoDia = "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?";

// The first row of a statement on the order, as values by column.
DbValue Valor(TDbConnection& c, const std::string& sql) {
    auto st = c.Prepare(sql);
    DbValue v;
    if (st->Step()) st->ReadColumn(0, v);
    return v;
}

// A missing row and a NULL both become 0, so an order without invoices gives a return value of 0
// instead of an error.
double Numero(TDbConnection& c, const std::string& sql) {
    DbValue v = Valor(c, sql);
    return v.IsNull() ? 0 : v.AsDouble();
}

// Writes the order number into the SQL text instead of binding it: "= :PEDIDO" becomes "= 8601".
// The number is whole, so no decimal separator can get into the statement.
std::string DoPedido(const char* sql) { return StringReplace(sql, ":PEDIDO", FloatToStr(kPedido)); }

// The return context as the host's screen fills it for the order: its company, client and invoice,
// each item returned whole (the boxes are those shipped for it), the company's instruction codes.
void PreencheContexto(TDbConnection& c, ContextoDevolucao& d) {
    d.tipo_operacao = 1;
    d.parcial_integral = 1;
    d.sequencial_pedido = kPedido;
    d.codigo_empresa = Numero(c, DoPedido("select codigo_empresa from vorna_ven.pedido where sequencial_pedido = :PEDIDO"));
    d.codigo_cliente = Numero(c, DoPedido("select codigo_cliente from vorna_ven.pedido where sequencial_pedido = :PEDIDO"));
    // An order may have several invoices: the context takes the lowest number, while the return
    // value below sums them all.
    d.sequencial_nota_saida = Numero(c, DoPedido("select min(sequencial_nota_saida) from vorna_mat.nota_saida "
                                                 "where sequencial_pedido = :PEDIDO"));
    d.valor_devolucao = Numero(c, DoPedido("select sum(valor_total) from vorna_mat.nota_saida "
                                           "where sequencial_pedido = :PEDIDO"));
    // The truck that brought the goods back, as typed on the returns screen.
    d.sequencial_transportadora = 15;
    d.placa_veiculo = "ABC1D23";
    d.numero_lacre = "L-0042";
    // A reference to the context's own dataset, so the rows added here are the ones the assistant
    // works on.
    TClientDataSet& itens = *d.itens_devolucao;
    auto st = c.Prepare(DoPedido(
        "select i.sequencial_produto, i.tipo_unidade_medida, "
        "(select count(*) from vorna_ven.item_pedido_lote l where l.sequencial_item_pedido = i.sequencial_item_pedido), "
        "i.quantidade, i.unidade_medida_faturamento, i.valor_unitario, i.valor_unitario_tabela, i.desconto "
        "from vorna_ven.item_pedido i where i.sequencial_pedido = :PEDIDO order by i.sequencial_item_pedido"));
    // Paired by position with the select's columns: the box count, third in the select, goes to
    // QUANTIDADE_CAIXAS. A new column needs a change in the select, in this list and in the loop's
    // limit of 8.
    const char* const campos[] = {"SEQUENCIAL_PRODUTO",         "TIPO_UNIDADE_MEDIDA", "QUANTIDADE_CAIXAS",
                                  "QUANTIDADE",                 "UNIDADE_MEDIDA_FATURAMENTO", "VALOR_UNITARIO",
                                  "VALOR_UNITARIO_TABELA",      "DESCONTO"};
    double desconto = 0;
    while (st->Step()) {
        itens.Append();
        for (int i = 0; i < 8; ++i) {
            DbValue v;
            st->ReadColumn(i, v);
            TField* f = itens.FieldByName(campos[i]);
            // A NULL column leaves its field unset in the new row, so it is not turned into 0 or
            // an empty text.
            if (v.IsNull()) continue;
            if (f->DataType() == ftString) f->SetAsString(v.AsText());
            else f->SetAsFloat(v.AsDouble());
        }
        // Summed over the items while they are read; with rebates of 5 and 3, both rows later get
        // 8 as their total.
        desconto += itens.FieldByName("DESCONTO")->AsFloat();
        itens.Post();
    }
    // A second pass, because the total is known only after the last item has been read.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        itens.Edit();
        // The items' rebates, the instruction's amount: the host's totals over the returned items.
        itens.FieldByName("TOTAL_DESCONTO")->SetAsFloat(desconto);
        itens.FieldByName("TOTAL_DESCONTO_2")->SetAsFloat(desconto);
        itens.FieldByName("TOTAL_VALOR_ICMS_ST")->SetAsFloat(0);
        itens.Post();
    }
    const std::string empresa = FloatToStr(d.codigo_empresa);
    auto p = c.Prepare("select codigo_instrucao_parcial, codigo_instrucao_integral, codigo_bonificacao, "
                       "classificacao_sem_envio, devolucao_outra_venda_s_envio, devolucao_outra_venda_c_envio "
                       "from vorna_fin.parametros where codigo_empresa = " + empresa);
    // Without a parameters row for the company the dataset stays empty. Otherwise one record is
    // added by position, so the select's order must follow the dataset's fields, and NULL codes
    // stay null.
    if (p->Step()) {
        std::vector<Variant> linha;
        for (int i = 0; i < 6; ++i) {
            DbValue v;
            p->ReadColumn(i, v);
            linha.push_back(v.IsNull() ? Variant::Null() : Variant(v.AsDouble()));
        }
        d.parametros_financeiro->AppendRecord(linha);
    }
    d.comissao_representante->AppendRecord({Variant(std::string("N"))});
}

// The user: the reason typed, the order updated, the re-billing order entered (the agent's and
// client's codes, category, table, condition and species, the returned products added), the
// shipped boxes moved to it, "Instrução" chosen and the proposed instruction given to the order's
// title.
void Script(UiDriver& ui, TF_DevolucaoMercadoria& tela) {
    // The first step captures the screen by reference, so the screen must outlive the driver. Each
    // answer stands right after the step that brings up its message; the same-day question is
    // answered twice, once after the client's code and again when the products are added.
    ui.Do("a tela de devolução mostra o assistente", [&tela](TCustomForm&) { tela.MostraAssistente(); })
        .SetText("Edit_Motivo", "88")
        .PressKey(VK_RETURN)
        .Click("B_Avancar6")
        .Click("B_AtualizaPedido")
        .AnswerMessage(mbYes, "Confirma atualização do pedido? ")
        .AnswerMessage(mbOK, "Processamento Concluído!")
        .Click("B_Avancar0")
        .Click("b_Pedido")
        .SetText("DBEdit1", "8620")
        .SetText("DBEdit4", "8610")
        .SetText("DBEdit3", "86")
        .AnswerMessage(mbYes, kMesmoDia)
        .SetText("DBEdit5", "860")
        .SetText("DBEdit11", "86")
        .SelectItem("PageControl1", "&Produtos")
        .Click("b_adiciona")
        .AnswerMessage(mbYes, kMesmoDia)
        // The kilos came back without their billing unit: the user prices them.
        .Do("os quilos", [](TCustomForm& f) {
            // Moves to the last item, so that the keys and the price that follow land on its row.
            // If the dataset is not found the step does nothing, and they act on whichever row is
            // current.
            if (auto* itens = dynamic_cast<TDataSet*>(f.FindComponent("Q_Item_Pedido"))) itens->Last();
        })
        .PressKey(VK_RIGHT)
        .PressKey(VK_RIGHT)
        .SetText("DBGrid1", "12,50")
        .PressKey(VK_UP)
        .Click("B_Grava")
        .Click("B_Avancar4")
        .Click("B_ExportacaoProdutos")
        .AnswerMessage(mbYes)
        .AnswerMessage(mbYes)
        .Click("B_Avancar8")
        .Click("B_Avancar11")
        .Click("B_Instrucao1")
        .Do("o título do pedido", [](TCustomForm& f) {
            // The grid is looked up by name on the form that is open at this step; if it is
            // missing, no title is selected here.
            auto* grade = dynamic_cast<TDBGrid*>(f.FindComponent("DBGrid_Titulo"));
            if (grade) grade->UserSelectRow(1, ssNone);
        })
        .Click("b_adiciona")
        .Click("B_OK")
        .Click("b_confirmar")
        .AnswerMessage(mbOK, "Operação confirmada !")
        .Click("B_Sair")
        .Click("B_Avancar1")
        .Click("B_Sair");
}

// The table name serves only as a heading; the statement alone decides which rows are listed.
std::string Linhas(TDbConnection& c, const char* tabela, const std::string& sql) {
    return std::string(tabela) + ":\n" + LinhasConsulta(c, sql);
}

}  // namespace

std::vector<std::string> DevolucoesDemo(THostContext& host, const std::string& pasta) {
    TDbConnection& c = host.connection;
    // Lives for the whole function: the script's first step uses it while the forms are open, and
    // the report reads its context after they have closed.
    TF_DevolucaoMercadoria tela;
    PreencheContexto(c, tela.contexto);
    // Null when the host carries no packages; the report then leaves out the list of called
    // routines.
    host::TDevolucaoState* pacote = host.packages ? host.packages->devolucao.get() : nullptr;
    {
        // The inner block ends the scripted user before the report is put together.
        UiDriver ui;
        Script(ui, tela);
        auto fn = reinterpret_cast<TPlugin::FormEntryFn>(host.plugin.Require("ex_titulo_receber"));
        fn(nullptr, 1);
        // Checked before the steps left, since a step that failed can also leave later ones
        // unplayed, and its own message says more. Steps left without a failure mean that the
        // forms closed too early; the trail shows how far the user got.
        if (ui.Failed()) throw Exception(ui.Failure());
        if (ui.StepsLeft() != 0) throw Exception("O assistente de devolução parou antes do fim:\n" + ui.Trail());
    }
    const ContextoDevolucao& d = tela.contexto;
    // Read only after the run, and used below to limit the re-billing and instruction queries to
    // this return.
    const std::string id = FloatToStr(d.id_devolucao_pedido);
    std::string texto = "devolução do pedido 8601 (refaturamento, integral)\n";
    texto += "  id_devolucao_pedido " + id + "\n  assistente_concluido " + (d.assistente_concluido ? "True" : "False") +
             "\n  marca_assistente " + std::to_string(d.marca_assistente) + "\n";
    if (pacote) {
        texto += "rotinas chamadas:\n";
        for (const std::string& chamada : pacote->calls) texto += "  " + chamada + "\n";
    }
    // Not limited to this return: every row of the table is listed, including those of other
    // returns.
    texto += Linhas(c, "DEVOLUCAO_PEDIDO",
                    "select id_devolucao_pedido, sequencial_pedido, sequencial_nota_saida, codigo_motivo_devolucao, "
                    "tipo_devolucao, sequencial_pedido_abatimento from vorna_ven.devolucao_pedido order by 1");
    texto += Linhas(c, "ITEM_PEDIDO (pedido devolvido)",
                    "select sequencial_item_pedido, sequencial_produto, quantidade_devolvida, desconto, "
                    "codigo_motivo_devolucao, tipo_devolucao from vorna_ven.item_pedido where sequencial_pedido = 8601 "
                    "order by 1");
    // The new order's number is not known beforehand, so it is found through the table that links
    // it to the return.
    texto += Linhas(c, "PEDIDO (refaturamento)",
                    "select p.sequencial_pedido, p.codigo_cliente, p.codigo_representante, p.situacao from vorna_ven.pedido p "
                    "join vorna_ven.devolucao_pedido_refaturado r on r.sequencial_pedido = p.sequencial_pedido "
                    "where r.id_devolucao_pedido = " + id + " order by 1");
    texto += Linhas(c, "DEVOLUCAO_PEDIDO_REFATURADO",
                    "select id_devolucao_pedido, sequencial_pedido from vorna_ven.devolucao_pedido_refaturado "
                    "where id_devolucao_pedido = " + id + " order by 2");
    // Chosen by box id and not by order, because the boxes change order during the run; the
    // sequencial_pedido column shows where each one ended up.
    texto += Linhas(c, "ITEM_PEDIDO_LOTE (caixas expedidas)",
                    "select l.id_item_pedido_lote, l.numero_caixa, i.sequencial_pedido, l.sequencial_item_pedido "
                    "from vorna_ven.item_pedido_lote l join vorna_ven.item_pedido i "
                    "on i.sequencial_item_pedido = l.sequencial_item_pedido where l.id_item_pedido_lote between 88101 and 88105 "
                    "order by 1");
    texto += Linhas(c, "CONTROLE_ETIQUETA",
                    "select numero_caixa, sequencial_pedido_origem, sequencial_pedido_destino from vorna_ven.controle_etiqueta "
                    "where sequencial_pedido_origem = 8601 order by 1");
    // Goes through the return's own link table, so instructions given to titles for other reasons
    // stay out.
    texto += Linhas(c, "INSTRUCAO_TITULO",
                    "select i.sequencial_titulo_receber, i.codigo_instrucao_cobranca, i.complemento "
                    "from vorna_fin.instrucao_titulo i join vorna_ven.devolucao_pedido_instrucao d "
                    "on d.sequencial_instrucao_receber = i.sequencial_instrucao_receber "
                    "where d.id_devolucao_pedido = " + id + " order by 1");
    // Written once, after all the queries, so an exception earlier in the run leaves no partial
    // report.
    WriteFileAtomically(pasta + "devolucoes.txt", texto);
    std::printf("devolução: pedido 8601 refaturado pelo assistente, caixas transferidas, instrução dada\n");
    return {"devolucoes.txt: a devolução do pedido 8601 (refaturamento integral) pelo assistente aberto pela tela de "
            "devolução: as três saídas do contexto, as rotinas chamadas e as linhas gravadas, por tabela"};
}

}  // namespace vorna
