// The host's own screens as a clerk works in them, under the scripted user, on a copy of the demo
// database with the library attached: the payment batch screen sends the chosen batch through the
// generator of its bank and layout and lists what is left; the returns screen hands the chosen
// invoice's return to the library's returns assistant and lists the return it recorded.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/HostDatabase.h"
#include "host/HostRemessa.h"
#include "host/api/HostDevolucao.h"
#include "host/api/HostPagamento.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"
#include "tests/support/copia_banco_host.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

namespace fs = std::filesystem;

class TelasHost : public CopiaBancoHost {
protected:
    // The demo's database (its data and its payment batches), built once for the program; the
    // test's session user DEMO has the rights the demo gives its user VORNA.
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = [] () -> TDbConnection& {
            TDbConnection& c = CriaModelo({});
            RunSqlFolder(c, HostDemoFolder());
            RunSqlFolder(c, HostRemessaDemoFolder());
            for (const char* direito : {"vorna.usuario_empresa (usuario, codigo_empresa) select 'DEMO', codigo_empresa "
                                        "from vorna.usuario_empresa",
                                        "vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) select "
                                        "id_especie_titulo, 'DEMO' from vorna_fin.especie_titulo_usuario"})
                c.Execute(std::string("insert into ") + direito + " where usuario = 'VORNA'");
            return c;
        }();
        return modelo;
    }
    void SetUp() override {
        CopiaBancoHost::SetUp();
        AbreCopia(Modelo());
    }
};

// The batch screen with the host's send hook on the library's generators (this program links the
// library, whose entry points it finds by name as the host finds them in libvorna.so).
struct TTelaRemessa {
    TF_Enviar_Pagamento_Banco_Senha senha;
    TF_Enviar_Pagamento_Banco tela;
    std::vector<std::string> geradores;   // the entry points the screen sent batches through

    TTelaRemessa(TDbConnection& c, const std::string& pasta) {
        tela.PastaRemessa = pasta;
        tela.EnviaLote = [this, &c](double lote, const TRemessaBanco& gerador) {
            geradores.push_back(gerador.entrada);
            auto gera = reinterpret_cast<TEntradaRemessa>(::dlsym(RTLD_DEFAULT, gerador.entrada));
            ASSERT_NE(gera, nullptr) << gerador.entrada;
            EnviaLoteRemessa(c, gera, tela, senha, lote);
        };
    }
};

std::vector<std::string> LotesDaGrade(const SeenRecord& grade) {
    std::vector<std::string> lotes;
    for (size_t i = 0; i < grade.rows.size(); ++i) lotes.push_back(grade.Cell(i, "Lote"));
    return lotes;
}

bool ContemLote(const std::vector<std::string>& lista, const std::string& valor) {
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

TEST_F(TelasHost, TheBatchScreenSendsTheChosenBatchThroughItsGeneratorAndListsTheRest) {
    TempDir pasta("vorna-tela-remessa");
    TTelaRemessa remessa(Conn(), pasta.path.string() + "/");
    UiDriver clerk;
    clerk.ExpectForm("F_Enviar_Pagamento_Banco")
        .Look("DBGrid1")
        .SelectRowWith("DBGrid1", "Lote", "501")
        .Click("B_Enviar")
        .AnswerMessage(mbOK)
        .Look("DBGrid1")
        .Click("B_Sair");
    remessa.tela.ShowModal();
    ASSERT_FALSE(clerk.Failed()) << clerk.Failure();
    EXPECT_EQ(clerk.StepsLeft(), 0u) << clerk.Trail();

    // Every approved batch, each with the generator of its bank and layout.
    const SeenRecord& antes = clerk.Seen().front();
    ASSERT_EQ(antes.rows.size(), 14u) << clerk.Trail();
    struct Linha {
        const char* lote;
        const char* gerador;
        const char* valor;
    };
    for (const Linha& l : {Linha{"101", "Bradesco Pag-For", "903,40"}, Linha{"501", "Itaú", "1.745,00"},
                           Linha{"1001", "Bradesco CNAB 240", "980,50"}, Linha{"1101", "CNAB 240", "980,50"}}) {
        const std::vector<std::string> lotes = LotesDaGrade(antes);
        const size_t i = std::find(lotes.begin(), lotes.end(), l.lote) - lotes.begin();
        ASSERT_LT(i, lotes.size()) << l.lote;
        EXPECT_EQ(antes.Cell(i, "Gerador"), l.gerador) << l.lote;
        EXPECT_EQ(antes.Cell(i, "Valor Total"), l.valor) << l.lote;
        EXPECT_EQ(antes.Cell(i, "Situação"), "Aprovado") << l.lote;
    }

    // The chosen batch went through its bank's generator, was sent and left the list.
    EXPECT_EQ(remessa.geradores, std::vector<std::string>{"ex_gera_pagamento_eletronico_itau"});
    ASSERT_EQ(clerk.Messages().size(), 1u) << clerk.Trail();
    EXPECT_NE(clerk.Messages()[0].text.find(pasta.path.string() + "/PG"), std::string::npos) << clerk.Messages()[0].text;
    EXPECT_EQ(Scalar("select situacao from vorna_fin.pagamento_eletronico where sequencial_pagamento = 501"), "E");
    const std::string arquivo = Scalar("select nome_arquivo from vorna_fin.pagamento_eletronico where sequencial_pagamento = 501");
    std::vector<std::string> arquivos;
    for (const auto& e : fs::directory_iterator(pasta.path)) arquivos.push_back(e.path().filename().string());
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_EQ(arquivos[0].rfind(arquivo + ".", 0), 0u) << arquivos[0] << " / " << arquivo;
    const std::vector<std::string> depois = LotesDaGrade(clerk.Seen("DBGrid1"));
    EXPECT_EQ(depois.size(), 13u);
    EXPECT_FALSE(ContemLote(depois, "501"));
}

// A batch the screen does not send, and what the clerk is told: no generator writes its layout,
// another session sent it since the list was read, its job stopped at the fault report. It stays
// as it was in the database, and the list read again shows it as it now stands.
struct TLoteNaoEnviado {
    const char* nome;
    const char* lote;
    const char* preparo;   // run before the screen shows ("" for none)
    const char* antes;     // run by the clerk's step after the list is read ("" for none)
    std::function<void(UiDriver&)> responde;
    std::vector<std::string> geradores;
    const char* mensagem;
    const char* situacao;
    bool listado;
};

class TelaRemessaRecusa : public TelasHost, public ::testing::WithParamInterface<TLoteNaoEnviado> {};

TEST_P(TelaRemessaRecusa, TheClerkIsToldWhyAndTheListShowsTheBatchAsItStands) {
    const TLoteNaoEnviado& caso = GetParam();
    TempDir pasta("vorna-tela-remessa");
    TTelaRemessa remessa(Conn(), pasta.path.string() + "/");
    if (*caso.preparo) Exec(caso.preparo);
    UiDriver clerk;
    clerk.ExpectForm("F_Enviar_Pagamento_Banco").SelectRowWith("DBGrid1", "Lote", caso.lote);
    if (*caso.antes) clerk.Do("muda o lote", [this, &caso](TCustomForm&) { Exec(caso.antes); });
    clerk.Click("B_Enviar");
    caso.responde(clerk);
    clerk.Look("DBGrid1").Click("B_Sair");
    remessa.tela.ShowModal();
    ASSERT_FALSE(clerk.Failed()) << clerk.Failure();
    EXPECT_EQ(clerk.StepsLeft(), 0u) << clerk.Trail();
    EXPECT_EQ(remessa.geradores, caso.geradores);
    ASSERT_FALSE(clerk.Messages().empty()) << clerk.Trail();
    EXPECT_EQ(clerk.Messages().back().text, caso.mensagem);
    EXPECT_TRUE(fs::is_empty(pasta.path)) << "no remittance file is left";
    EXPECT_EQ(Scalar(std::string("select situacao from vorna_fin.pagamento_eletronico where sequencial_pagamento = ") +
                     caso.lote),
              caso.situacao);
    const SeenRecord& lista = clerk.Seen("DBGrid1");
    const std::vector<std::string> lotes = LotesDaGrade(lista);
    EXPECT_EQ(ContemLote(lotes, caso.lote), caso.listado);
    // The list names the generator the batch goes through, "nenhum" when none writes it.
    const size_t linha = std::find(lotes.begin(), lotes.end(), caso.lote) - lotes.begin();
    if (linha < lotes.size()) {
        EXPECT_EQ(lista.Cell(linha, "Gerador") == "nenhum", caso.geradores.empty());
    }
    // A batch still listed stays the chosen one.
    if (caso.listado) {
        EXPECT_EQ(remessa.tela.Q_Lista->FieldByName("SEQUENCIAL_PAGAMENTO")->AsString(), caso.lote);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lotes, TelaRemessaRecusa,
    ::testing::Values(
        TLoteNaoEnviado{"SemGerador", "1101",
                        "update vorna_fin.parametro_pagamento_eletronico set leiaute_pagfor = 'CNAB 400' where "
                        "sequencial_conta_corrente = (select sequencial_conta_corrente from vorna_fin.pagamento_eletronico "
                        "where sequencial_pagamento = 1101)",
                        "", [](UiDriver& u) { u.AnswerMessage(mbOK); }, {},
                        "Nenhum gerador de remessa escreve o banco 104 com o leiaute \"CNAB 400\" do lote 1101.", "A", true},
        TLoteNaoEnviado{"EnviadoPorOutraSessao", "201", "",
                        "update vorna_fin.pagamento_eletronico set situacao = 'E' where sequencial_pagamento = 201",
                        [](UiDriver& u) { u.AnswerMessage(mbOK); }, {"ex_gera_pagamento_eletronico_safra"},
                        "lote 201 já foi enviado por outra sessão", "E", false},
        TLoteNaoEnviado{"RelatorioDeFalhas", "802", "", "", [](UiDriver& u) { u.ClosePreview().AnswerMessage(mbOK); },
                        {"ex_gera_pagamento_eletronico_unibanco"}, "Envio do arquivo cancelado !", "A", true}),
    [](const ::testing::TestParamInfo<TLoteNaoEnviado>& info) { return std::string(info.param.nome); });

// The returns screen with the assistant the library's receivable detail creates hidden (here the
// test creates it, as the detail does, before the screen shows it).
struct TTelaDevolucao {
    TF_DevolucaoMercadoria tela;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente;
    explicit TTelaDevolucao(bool comAssistente) {
        if (comAssistente) assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>();
    }
};

std::vector<std::string> Coluna(const SeenRecord& grade, const std::string& coluna) {
    std::vector<std::string> valores;
    for (size_t i = 0; i < grade.rows.size(); ++i) valores.push_back(grade.Cell(i, coluna));
    return valores;
}

// The clerk chooses order 8602's invoice, "Devolução com Título a Pagar", corrects the returned
// kilos and the truck; the assistant records the return with what the screen gave it, and the
// list read again counts the return.
TEST_F(TelasHost, TheReturnsScreenHandsTheChosenInvoicesReturnToTheAssistant) {
    TTelaDevolucao devolucao(true);
    UiDriver clerk;
    clerk.ExpectForm("F_DevolucaoMercadoria")
        .Look("DBGrid_Pedido")
        .SelectRowWith("DBGrid_Pedido", "Nota", "18802")
        .Look("DBGrid_Itens")
        .Look("edtValor")
        .SelectItem("cbTipoOperacao", "Devolução com Título a Pagar")
        .SetText("edtTransportadora", "15")
        .SetText("edtPlaca", "ABC1D23")
        .SetText("edtLacre", "L-0042")
        .Focus("DBGrid_Itens")
        .PressKey(VK_RIGHT)
        .PressKey(VK_RIGHT)
        .PressKey(VK_RIGHT)
        .SetText("DBGrid_Itens", "10")
        .Click("B_Assistente")
        .ExpectForm("F_DevolucaoMercadoriaAssistente")
        .SetText("Edit_Motivo", "88")
        .PressKey(VK_RETURN)
        .Click("B_Avancar6")
        .Click("B_AtualizaPedido")
        .AnswerMessage(mbYes, "Confirma atualização do pedido? ")
        .AnswerMessage(mbOK, "Processamento Concluído!")
        .Click("B_Avancar0")
        .SetText("DBEdit1", "DEV-8602")
        .SetText("DBEdit15", "DUP")
        .Focus("DBEdit1")
        .Click("B_Grava")
        .Click("B_Avancar0")
        .ExpectForm("F_DevolucaoMercadoria")
        .Look("lblResultado")
        .Look("DBGrid_Pedido")
        .Click("B_Sair");
    devolucao.tela.ShowModal();
    ASSERT_FALSE(clerk.Failed()) << clerk.Failure();
    EXPECT_EQ(clerk.StepsLeft(), 0u) << clerk.Trail();

    // The invoices of the demo's orders, each once; the chosen one's item as sold, its value.
    const SeenRecord& notas = clerk.Seen().front();
    const std::vector<std::string> lista = Coluna(notas, "Nota");
    EXPECT_TRUE(ContemLote(lista, "18801") && ContemLote(lista, "18802")) << clerk.Trail();
    const SeenRecord& itens = clerk.Seen("DBGrid_Itens");
    ASSERT_EQ(itens.rows.size(), 1u);
    EXPECT_EQ(itens.Cell(0, "Produto"), "8632");
    EXPECT_EQ(itens.Cell(0, "Quantidade"), "16");
    EXPECT_EQ(clerk.Seen("edtValor").text, "200,00");

    // What the assistant was given and gave back.
    const ContextoDevolucao& c = devolucao.tela.contexto;
    EXPECT_EQ(c.tipo_operacao, 7);
    EXPECT_EQ(c.parcial_integral, 0);
    EXPECT_EQ(c.sequencial_pedido, 8602);
    EXPECT_EQ(c.sequencial_nota_saida, 8802);
    EXPECT_EQ(c.codigo_empresa, 1);
    EXPECT_EQ(c.codigo_cliente, 8610);
    EXPECT_EQ(c.codigo_fornecedor, 8610);
    EXPECT_EQ(c.valor_devolucao, 200);
    EXPECT_EQ(c.sequencial_transportadora, 15);
    EXPECT_EQ(c.placa_veiculo, "ABC1D23");
    EXPECT_EQ(c.numero_lacre, "L-0042");
    ASSERT_GT(c.id_devolucao_pedido, 0);
    EXPECT_TRUE(c.assistente_concluido);
    const std::string id = std::to_string(static_cast<long long>(c.id_devolucao_pedido));

    // The return recorded from the screen's choices: the order, its invoice, the reason, the kind;
    // the kilos the clerk typed came back on the order's item; the payable title for its value.
    EXPECT_EQ(Rows("select sequencial_pedido, sequencial_nota_saida, codigo_motivo_devolucao, tipo_devolucao "
                   "from vorna_ven.devolucao_pedido where id_devolucao_pedido = " + id),
              "8602|8802|88|D");
    EXPECT_EQ(Rows("select quantidade_devolvida from vorna_ven.item_pedido where sequencial_item_pedido = 8821"), "10");
    EXPECT_EQ(Rows("select t.numero_titulo, t.valor from vorna_fin.titulo_pagar t join vorna_ven.devolucao_pedido_pagar d "
                   "on d.sequencial_titulo_pagar = t.sequencial_titulo_pagar where d.id_devolucao_pedido = " + id),
              "DEV-8602|200");
    EXPECT_EQ(clerk.Seen("lblResultado").text, "Devolução " + id + " do pedido 8602: assistente concluído.");
    const SeenRecord& depois = clerk.Seen("DBGrid_Pedido");
    const std::vector<std::string> notasDepois = Coluna(depois, "Nota");
    const size_t linha = std::find(notasDepois.begin(), notasDepois.end(), "18802") - notasDepois.begin();
    ASSERT_LT(linha, notasDepois.size());
    EXPECT_EQ(depois.Cell(linha, "Devoluções"), "1");
}

// A return the screen does not hand to the assistant, and what the clerk is told.
struct TDevolucaoRecusada {
    const char* nome;
    bool comAssistente;
    std::function<void(UiDriver&)> prepara;
    const char* mensagem;
};

class TelaDevolucaoRecusa : public TelasHost, public ::testing::WithParamInterface<TDevolucaoRecusada> {};

TEST_P(TelaDevolucaoRecusa, TheClerkIsToldWhyAndNoReturnIsRecorded) {
    const TDevolucaoRecusada& caso = GetParam();
    TTelaDevolucao devolucao(caso.comAssistente);
    UiDriver clerk;
    clerk.ExpectForm("F_DevolucaoMercadoria").SelectRowWith("DBGrid_Pedido", "Nota", "18801");
    caso.prepara(clerk);
    clerk.Click("B_Assistente").AnswerMessage(mbOK, caso.mensagem).Click("B_Sair");
    devolucao.tela.ShowModal();
    ASSERT_FALSE(clerk.Failed()) << clerk.Failure();
    EXPECT_EQ(clerk.StepsLeft(), 0u) << clerk.Trail();
    EXPECT_EQ(Rows("select count(*) from vorna_ven.devolucao_pedido"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Devolucoes, TelaDevolucaoRecusa,
    ::testing::Values(
        TDevolucaoRecusada{"ValorInvalido", true, [](UiDriver& u) { u.SetText("edtValor", "mil"); },
                           "Valor da devolução inválido: \"mil\"."},
        TDevolucaoRecusada{"TransportadoraSemCodigo", true, [](UiDriver& u) { u.SetText("edtTransportadora", "Rápido Sul"); },
                           "Transportadora inválida: \"Rápido Sul\"; informe o código."},
        TDevolucaoRecusada{"TodosOsItensRemovidos", true,
                           [](UiDriver& u) { u.Click("B_RemoveItem").Click("B_RemoveItem"); },
                           "A devolução não tem itens: escolha a nota de novo para listar os itens do pedido."},
        TDevolucaoRecusada{"SemAssistente", false, [](UiDriver&) {},
                           "Nenhum assistente de devolução de mercadoria foi criado."}),
    [](const ::testing::TestParamInfo<TDevolucaoRecusada>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace vorna::test
