// The demo's returns of goods: for each of two demo returns (a partial one paid back by a payable
// title, a full one re-billed) the host opens its returns screen, fills the return context from
// the demo data, and opens the receivable list through ex_titulo_receber under a scripted user
// whose first step has the returns screen show the assistant that the list's detail created; the
// user then goes through the assistant's pages. devolucoes.txt holds what each return wrote.
#include <cstdio>

#include "host/DevolucaoRoutines.h"
#include "host/HostRoutines.h"
#include "host/HostRun.h"
#include "host/PluginLoader.h"
#include "host/demo/Jobs.h"
#include "host/demo/Roteiro.h"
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
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The demo's returns (host/demo/88_devolucao_assistente.sql): order 8602 partly back, the client
// paid back by a payable title; order 8601 back whole for re-billing, damaged in transport.
constexpr double kPedidoPagar = 8602;
constexpr double kPedidoRefaturado = 8601;
// The demo entered another order of the client today (the return order demo).
constexpr const char* kMesmoDia = "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?";

// The first row of a statement on the order, as values by column.
DbValue Valor(TDbConnection& c, const std::string& sql) {
    auto st = c.Prepare(sql);
    DbValue v;
    if (st->Step()) st->ReadColumn(0, v);
    return v;
}

double Numero(TDbConnection& c, const std::string& sql) {
    DbValue v = Valor(c, sql);
    return v.IsNull() ? 0 : v.AsDouble();
}

// The return context as the host's screen fills it for the order: its company, client and invoice,
// the client's code as a supplier, each item returned as it was sold (the boxes are those shipped
// for it), the company's instruction codes.
void PreencheContexto(TDbConnection& c, ContextoDevolucao& d, double pedido, int tipo, int integral) {
    const auto DoPedido = [pedido](const char* sql) { return StringReplace(sql, ":PEDIDO", FloatToStr(pedido)); };
    d.tipo_operacao = tipo;
    d.parcial_integral = integral;
    d.sequencial_pedido = pedido;
    d.codigo_empresa = Numero(c, DoPedido("select codigo_empresa from vorna_ven.pedido where sequencial_pedido = :PEDIDO"));
    d.codigo_cliente = Numero(c, DoPedido("select codigo_cliente from vorna_ven.pedido where sequencial_pedido = :PEDIDO"));
    d.codigo_fornecedor = Numero(c, DoPedido("select f.codigo_fornecedor from vorna_mat.fornecedor f "
                                             "join vorna_fin.cliente l on l.id_entidade = f.id_entidade "
                                             "join vorna_ven.pedido p on p.codigo_cliente = l.codigo_cliente "
                                             "where p.sequencial_pedido = :PEDIDO"));
    d.sequencial_nota_saida = Numero(c, DoPedido("select min(sequencial_nota_saida) from vorna_mat.nota_saida "
                                                 "where sequencial_pedido = :PEDIDO"));
    d.valor_devolucao = Numero(c, DoPedido("select sum(valor_total) from vorna_mat.nota_saida "
                                           "where sequencial_pedido = :PEDIDO"));
    // The truck that brought the goods back, as typed on the returns screen.
    d.sequencial_transportadora = 15;
    d.placa_veiculo = "ABC1D23";
    d.numero_lacre = "L-0042";
    TClientDataSet& itens = *d.itens_devolucao;
    auto st = c.Prepare(DoPedido(
        "select i.sequencial_produto, i.tipo_unidade_medida, "
        "(select count(*) from vorna_ven.item_pedido_lote l where l.sequencial_item_pedido = i.sequencial_item_pedido), "
        "i.quantidade, i.unidade_medida_faturamento, i.valor_unitario, i.valor_unitario_tabela, i.desconto "
        "from vorna_ven.item_pedido i where i.sequencial_pedido = :PEDIDO order by i.sequencial_item_pedido"));
    const char* const campos[] = {"SEQUENCIAL_PRODUTO",         "TIPO_UNIDADE_MEDIDA", "QUANTIDADE_CAIXAS",
                                  "QUANTIDADE",                 "UNIDADE_MEDIDA_FATURAMENTO", "VALOR_UNITARIO",
                                  "VALOR_UNITARIO_TABELA",      "DESCONTO"};
    while (st->Step()) {
        itens.Append();
        for (int i = 0; i < 8; ++i) {
            DbValue v;
            st->ReadColumn(i, v);
            TField* f = itens.FieldByName(campos[i]);
            if (v.IsNull()) continue;
            if (f->DataType() == ftString) f->SetAsString(v.AsText());
            else f->SetAsFloat(v.AsDouble());
        }
        itens.Post();
    }
    d.TotalizaItens();
    const std::string empresa = FloatToStr(d.codigo_empresa);
    auto p = c.Prepare("select codigo_instrucao_parcial, codigo_instrucao_integral, codigo_bonificacao, "
                       "classificacao_sem_envio, devolucao_outra_venda_s_envio, devolucao_outra_venda_c_envio "
                       "from vorna_fin.parametros where codigo_empresa = " + empresa);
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

// The first steps of every demo return: the returns screen shows the assistant, the reason is
// typed and the returned order updated.
void AtualizaPedido(UiDriver& ui, TF_DevolucaoMercadoria& tela) {
    ui.Do("a tela de devolução mostra o assistente", [&tela](TCustomForm&) { tela.MostraAssistente(); })
        .SetText("Edit_Motivo", "88")
        .PressKey(VK_RETURN)
        .Click("B_Avancar6")
        .Click("B_AtualizaPedido")
        .AnswerMessage(mbYes, "Confirma atualização do pedido? ")
        .AnswerMessage(mbOK, "Processamento Concluído!");
}

// The user of the return with a payable title: after the update the payable detail opens on the
// return's title, whose number and kind the user types and saves; then the assistant concludes.
void RoteiroTituloPagar(UiDriver& ui, TF_DevolucaoMercadoria& tela, TDbConnection&, std::string&) {
    AtualizaPedido(ui, tela);
    ui.Click("B_Avancar0")
        .SetText("DBEdit1", "DEV-8602")
        .SetText("DBEdit15", "DUP")
        .Focus("DBEdit1")
        .Click("B_Grava")
        .Click("B_Avancar0")
        .Click("B_Sair");
}

// The manual export window's list as the user read it last: the client, then one line per item.
std::string TextoGradeManual(const UiDriver& ui, const std::string& titulo) {
    std::string texto = titulo + " (pedido " + ui.Seen("EditPedido").text + ", cliente " + ui.Seen("lblCliente").text + "):\n";
    const SeenRecord& grade = ui.Seen("DBGrid1");
    for (const auto& linha : grade.rows) {
        texto += " ";
        for (size_t c = 0; c < linha.size(); ++c) texto += " " + grade.captions[c] + "=" + linha[c];
        texto += "\n";
    }
    return texto;
}

// The manual export of the shipped quantities, which the assistant offers on its boxes page when
// the billing is computed by method E (the administrator switches it on for the step): the
// re-billing order's items as the window lists them, the first item's quantity and weight typed,
// the list again; into `saida`.
UiDriver& ExportacaoManual(UiDriver& ui, TDbConnection& c, std::string& saida) {
    NoHost(ui, "o administrador escolhe o faturamento pelo método E",
           [&c] { c.Execute("update vorna.config_vorna set calculo_faturamento = 'METODO_E'"); })
        .Click("B_Avancar4")
        .Click("B_ExportacaoProdutos")
        .AnswerMessage(mbYes)
        .AnswerMessage(mbYes)
        .Click("B_ExportacaoManual")
        .ExpectForm("F_DevolucaoExportacaoProdutosManual")
        .Look("EditPedido")
        .Look("lblCliente")
        .Look("DBGrid1");
    NoHost(ui, "guarda a lista",
           [&ui, &saida] { saida = TextoGradeManual(ui, "Itens do pedido de refaturamento, como a janela os lista"); })
        .Focus("DBGrid1")
        .PressKey(VK_RIGHT)
        .PressKey(VK_RIGHT)
        .SetText("DBGrid1", "2")
        .PressKey(VK_RIGHT)
        .SetText("DBGrid1", "41,5")
        .PressKey(VK_DOWN)
        .Look("DBGrid1");
    return NoHost(ui, "guarda a lista digitada e volta ao faturamento de antes",
                  [&ui, &c, &saida] {
                      saida += "\n" + TextoGradeManual(ui, "Depois da quantidade e do peso do primeiro item digitados") +
                               "\nGravado:\n" +
                               LinhasConsulta(c, "select sequencial_produto, quantidade_expedido, quantidade_peso, "
                                                 "quantidade_faturar from vorna_ven.item_pedido where sequencial_pedido = " +
                                                     std::to_string(StrToInt(ui.Seen("EditPedido").text)) +
                                                     " order by sequencial_item_pedido");
                      c.Execute("update vorna.config_vorna set calculo_faturamento = null");
                  })
        .Click("B_Sair");
}

// The user of the re-billing: after the update the re-billing order entered (the agent's and the
// client's codes, category, table, condition and species, the returned products added), the
// shipped boxes moved to it and their quantities typed by hand, "Instrução" chosen and the
// proposed instruction given to the order's title.
void RoteiroRefaturamento(UiDriver& ui, TF_DevolucaoMercadoria& tela, TDbConnection& c, std::string& saida) {
    AtualizaPedido(ui, tela);
    ui.Click("B_Avancar0")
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
        .SelectRow("DBGrid1", 2)
        .PressKey(VK_RIGHT)
        .PressKey(VK_RIGHT)
        .SetText("DBGrid1", "12,50")
        .PressKey(VK_UP)
        .Click("B_Grava");
    ExportacaoManual(ui, c, saida)
        .Click("B_Avancar8")
        .Click("B_Avancar11")
        .Click("B_Instrucao1")
        .SelectRow("DBGrid_Titulo", 1)
        .Click("b_adiciona")
        .Click("B_OK")
        .Click("b_confirmar")
        .AnswerMessage(mbOK, "Operação confirmada !")
        .Click("B_Sair")
        .Click("B_Avancar1")
        .Click("B_Sair");
}

std::string Linhas(TDbConnection& c, const char* tabela, const std::string& sql) {
    return std::string(tabela) + ":\n" + LinhasConsulta(c, sql);
}

// The rows of the return recorded with the id and of the returned order's items.
std::string LinhasDevolucao(TDbConnection& c, const std::string& id, double pedido) {
    return Linhas(c, "DEVOLUCAO_PEDIDO",
                  "select id_devolucao_pedido, sequencial_pedido, sequencial_nota_saida, codigo_motivo_devolucao, "
                  "tipo_devolucao, sequencial_pedido_abatimento from vorna_ven.devolucao_pedido "
                  "where id_devolucao_pedido = " + id) +
           Linhas(c, "ITEM_PEDIDO (pedido devolvido)",
                  "select sequencial_item_pedido, sequencial_produto, quantidade_devolvida, desconto, "
                  "codigo_motivo_devolucao, tipo_devolucao from vorna_ven.item_pedido where sequencial_pedido = " +
                      FloatToStr(pedido) + " order by 1");
}

// The payable title entered for the return and its link.
std::string LinhasTituloPagar(TDbConnection& c, const std::string& id) {
    return Linhas(c, "TITULO_PAGAR",
                  "select t.sequencial_titulo_pagar, t.numero_titulo, t.codigo_empresa, t.codigo_fornecedor, t.valor, "
                  "to_char(t.data_emissao, 'dd/mm/yyyy') from vorna_fin.titulo_pagar t "
                  "join vorna_ven.devolucao_pedido_pagar d on d.sequencial_titulo_pagar = t.sequencial_titulo_pagar "
                  "where d.id_devolucao_pedido = " + id + " order by 1") +
           Linhas(c, "DEVOLUCAO_PEDIDO_PAGAR",
                  "select id_devolucao_pedido_pagar, id_devolucao_pedido, sequencial_titulo_pagar "
                  "from vorna_ven.devolucao_pedido_pagar where id_devolucao_pedido = " + id + " order by 1");
}

// The re-billing order, the shipped boxes moved to it and the instruction given to the title.
std::string LinhasRefaturamento(TDbConnection& c, const std::string& id) {
    return Linhas(c, "PEDIDO (refaturamento)",
                  "select p.sequencial_pedido, p.codigo_cliente, p.codigo_representante, p.situacao from vorna_ven.pedido p "
                  "join vorna_ven.devolucao_pedido_refaturado r on r.sequencial_pedido = p.sequencial_pedido "
                  "where r.id_devolucao_pedido = " + id + " order by 1") +
           Linhas(c, "DEVOLUCAO_PEDIDO_REFATURADO",
                  "select id_devolucao_pedido, sequencial_pedido from vorna_ven.devolucao_pedido_refaturado "
                  "where id_devolucao_pedido = " + id + " order by 2") +
           Linhas(c, "ITEM_PEDIDO_LOTE (caixas expedidas)",
                  "select l.id_item_pedido_lote, l.numero_caixa, i.sequencial_pedido, l.sequencial_item_pedido "
                  "from vorna_ven.item_pedido_lote l join vorna_ven.item_pedido i "
                  "on i.sequencial_item_pedido = l.sequencial_item_pedido where l.id_item_pedido_lote between 88101 and 88105 "
                  "order by 1") +
           Linhas(c, "CONTROLE_ETIQUETA",
                  "select numero_caixa, sequencial_pedido_origem, sequencial_pedido_destino from vorna_ven.controle_etiqueta "
                  "where sequencial_pedido_origem = " + FloatToStr(kPedidoRefaturado) + " order by 1") +
           Linhas(c, "INSTRUCAO_TITULO",
                  "select i.sequencial_titulo_receber, i.codigo_instrucao_cobranca, i.complemento "
                  "from vorna_fin.instrucao_titulo i join vorna_ven.devolucao_pedido_instrucao d "
                  "on d.sequencial_instrucao_receber = i.sequencial_instrucao_receber "
                  "where d.id_devolucao_pedido = " + id + " order by 1");
}

// A demo return: the order, its kind, full or not, what the user does and the rows it leaves
// beside the return's own.
struct TDevolucaoDemo {
    const char* titulo;
    double pedido;
    int tipo;
    int integral;
    void (*roteiro)(UiDriver&, TF_DevolucaoMercadoria&, TDbConnection&, std::string& saida);
    std::string (*linhas)(TDbConnection&, const std::string&);
};

const TDevolucaoDemo kDevolucoes[] = {
    {"devolução do pedido 8602 (devolução com título a pagar, parcial)", kPedidoPagar, 7, 0, RoteiroTituloPagar,
     LinhasTituloPagar},
    {"devolução do pedido 8601 (refaturamento, integral)", kPedidoRefaturado, 1, 1, RoteiroRefaturamento,
     LinhasRefaturamento},
};

// The host's returns screen on the return; the receivable list opened through ex_titulo_receber
// under the return's script. Gives the return's part of devolucoes.txt.
std::string ProcessaDevolucao(THostContext& host, const TDevolucaoDemo& demo, std::string& saida) {
    TDbConnection& c = host.connection;
    TF_DevolucaoMercadoria tela;
    PreencheContexto(c, tela.contexto, demo.pedido, demo.tipo, demo.integral);
    host::TDevolucaoState* pacote = host.packages ? host.packages->devolucao.get() : nullptr;
    if (pacote) pacote->calls.clear();
    {
        UiDriver ui;
        demo.roteiro(ui, tela, c, saida);
        auto fn = reinterpret_cast<TPlugin::FormEntryFn>(host.plugin.Require("ex_titulo_receber"));
        fn(nullptr, 1);
        if (ui.Failed()) throw Exception(ui.Failure());
        if (ui.StepsLeft() != 0) throw Exception("O assistente de devolução parou antes do fim:\n" + ui.Trail());
    }
    const ContextoDevolucao& d = tela.contexto;
    const std::string id = FloatToStr(d.id_devolucao_pedido);
    std::string texto = std::string(demo.titulo) + "\n";
    texto += "  id_devolucao_pedido " + id + "\n  assistente_concluido " + (d.assistente_concluido ? "True" : "False") +
             "\n  marca_assistente " + std::to_string(d.marca_assistente) + "\n";
    if (pacote) {
        texto += "rotinas chamadas:\n";
        for (const std::string& chamada : pacote->calls) texto += "  " + chamada + "\n";
    }
    return texto + LinhasDevolucao(c, id, demo.pedido) + demo.linhas(c, id);
}

}  // namespace

void DevolucoesJob(TDemoContext& demo) {
    THostContext& host = demo.host;
    const std::string& pasta = demo.outFolder;
    std::string texto, manual;
    for (const TDevolucaoDemo& d : kDevolucoes) texto += (texto.empty() ? "" : "\n") + ProcessaDevolucao(host, d, manual);
    WriteFileAtomically(pasta + "devolucoes.txt", texto);
    WriteFileAtomically(pasta + "devolucao-exportacao-manual.txt", manual);
    std::printf("devoluções: pedido 8602 com título a pagar; pedido 8601 refaturado, caixas transferidas, instrução dada\n");
    demo.index.push_back("devolucoes.txt: duas devoluções pelo assistente aberto pela tela de devolução, o pedido 8602 com "
                         "título a pagar e o pedido 8601 refaturado por inteiro: as três saídas do contexto, as rotinas "
                         "chamadas e as linhas gravadas, por tabela");
    demo.index.push_back("devolucao-exportacao-manual.txt: no refaturamento do pedido 8601, as quantidades expedidas do "
                         "pedido novo digitadas à mão na janela de exportação manual do assistente: a lista antes e depois, "
                         "e o que foi gravado");
}

}  // namespace vorna
