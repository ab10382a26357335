#include "tests/ui/rotas.h"

#include <memory>
#include <string>
#include <vector>

#include "finance/payables/U_Banco.h"
#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_Consult_Form.h"
#include "frame/forms/C_Consult_Form5.h"
#include "frame/forms/C_DetailGrid2.h"
#include "frame/forms/C_DetailGrid5.h"
#include "frame/forms/C_DetailGrid7.h"
#include "frame/forms/C_Detail_Grid.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/C_Filter.h"
#include "frame/forms/C_Form.h"
#include "frame/forms/C_Form5.h"
#include "frame/forms/C_Global_Form.h"
#include "frame/forms/C_Global_Form5.h"
#include "frame/forms/C_Global_Form7.h"
#include "frame/U_Erro.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "frame/forms/C_Print_Form.h"
#include "frame/forms/C_Print_Form5.h"
#include "frame/forms/C_PesquisaGlobal5Report.h"
#include "frame/U_Datamodule_Library.h"
#include "host/HostRoutines.h"
#include "host/api/HostAprovacao.h"
#include "host/api/HostDevolucao.h"
#include "include/vorna/vorna.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "sales/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "sales/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"
#include "sales/returns/U_MotivoDevolucao.h"
#include "support/gravador_shell.h"
#include "support/scoped_settings.h"

namespace vorna::test {

namespace {

// A form of the frame shown as a screen built on it shows it: on its own, modally.
template <class F> void Sozinho(TRevisor&) {
    auto f = std::make_unique<F>(nullptr);
    f->ShowModal();
}

// A form that its callers create into the unit's global and show modally.
template <class F> void NaGlobal(F*& global) {
    std::unique_ptr<F> f(global = new F(nullptr));
    struct Limpa {
        F*& g;
        ~Limpa() { g = nullptr; }
    } limpa{global};
    f->ShowModal();
}

void ListaReceber(TRevisor&) { ex_titulo_receber(nullptr, 1); }
void Liquidacao(TRevisor&) { NaGlobal(F_Recebimento_Titulo); }

// The first open titles of the demo company, by key.
std::vector<std::string> TitulosAbertos(int quantos) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT SEQUENCIAL_TITULO_RECEBER FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO\r\n"
                  " WHERE CODIGO_EMPRESA = 1 AND CODIGO_EMPRESA_LOCAL = 1 AND VALOR_ABERTO > 0\r\n"
                  " ORDER BY SEQUENCIAL_TITULO_RECEBER");
    q.Open();
    std::vector<std::string> chaves;
    for (; !q.Eof() && static_cast<int>(chaves.size()) < quantos; q.Next()) chaves.push_back(q.Fields().Fields(0)->AsString());
    return chaves;
}

// The settlement with open titles listed by key for the receipt kind, the first chosen, and
// "Baixar" pressed.
TRevisor& Baixa(TRevisor& r, const char* tipo, int titulos = 1) {
    for (const std::string& c : TitulosAbertos(titulos)) r.SetText("Edit1", c).Focus("Edit3");
    r.SetText("Edit3", tipo).Focus("Edit1").SelectRow("DBGrid3", 1);
    for (int i = 2; i <= titulos; ++i) r.SelectRow("DBGrid3", i, ssCtrl);
    r.Click("b_baixar");
    return r;
}

// The receivable list searched for a title by number, overdue ones too, and the title opened in
// its detail.
TRevisor& TituloReceberNumero(TRevisor& r, const char* numero) {
    r.Check("CheckBox3")
        .SetText("Word_Search", numero)
        .Click("B_Pesquisa")
        .SelectRowWith("grd_TituloReceber", "NUMERO_TITULO", numero)
        .Click("B_Altera")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe");
    return r;
}

// The receivable list with the overdue titles and the first opened in its detail.
TRevisor& TituloReceber(TRevisor& r) {
    r.Check("CheckBox3").Click("B_Pesquisa").Click("B_Altera").ExpectForm("F_Titulo_Receber_Novo_Detalhe");
    return r;
}
// A statement run on the sweep's database, as the host or an administrator runs it.
void Executa(const std::string& sql) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    q.ExecSQL();
}

// The receivable list where boletos are made: the homologation's cipher key set as the deployment
// sets it, and the boletos the screens view handed to recorders, not to the desktop.
void ListaReceberComBoletos(TRevisor&) {
    const ScopedSettings chave{"[homologacao]\nchave=Mk3!Tq8@Wz5#Bn2%Hr7&Dv4*Lp9+Fx6=Cj1?Gs0-Ny~Ue^Q\n", "telas"};
    const TGravadorShell desktop;
    ex_titulo_receber(nullptr, 1);
}

// Title 1002/2 opened in its detail, on the tab "Boleto".
TRevisor& BoletoDoTitulo(TRevisor& r) {
    TituloReceberNumero(r, "1002/2").SelectItem("PageControl1", "Boleto");
    return r;
}

// The list's button of the column "Gerado" on a title whose batch boleto was refused.
TRevisor& InconsistenciasDoTitulo(TRevisor& r, const char* numero) {
    r.Check("CheckBox3")
        .SetText("Word_Search", numero)
        .Click("B_Pesquisa")
        .ClickCellWith("grd_TituloReceber", "NUMERO_TITULO", numero, "GERADO")
        .ExpectForm("TF_Titulo_Receber_Inconsistencias");
    return r;
}

// A booking that the database refuses as the host's accounting refuses it, from a screen's
// handler, with the inconsistencies the booking found.
void LancamentoRecusado(TRevisor&) {
    TDbConnection& c = DataModule_Library->Database1->Connection();
    const double data = EncodeDate(2025, 3, 10);
    host::AddInconsistencia(c, {1, data, "NF-1001", "NF", "1001", "Conta contábil não encontrada para o CFOP 5102"});
    host::AddInconsistencia(c, {1, data, "NF-1002", "NF", "1002", "Centro de custo obrigatório para a conta 3.1.01"});
    DispatchEvent(nullptr, [] { Executa("BEGIN RAISE_APPLICATION_ERROR(-20000, 'Lançamento contábil recusado: CTB_ONLINE'); END;"); });
}

// The return of order 8601 (host/demo/86_pedido_devolucao.sql) as the host's returns screen
// holds it: a re-billing of client 8610.
void DevolucaoDoPedido(ContextoDevolucao& c) {
    c.tipo_operacao = 1;
    c.codigo_empresa = 1;
    c.sequencial_pedido = 8601;
    c.codigo_cliente = 8610;
    c.id_devolucao_pedido = 8650;
}
// Opens the assistant of that return, as the host's returns screen does, and acts on it.
std::function<void(TRevisor&)> NoAssistente(std::function<void(TF_DevolucaoMercadoriaAssistente&)> acao) {
    return [acao = std::move(acao)](TRevisor&) {
        TF_DevolucaoMercadoria tela;
        DevolucaoDoPedido(tela.contexto);
        TF_DevolucaoMercadoriaAssistente assistente(nullptr);
        assistente.Contexto = &tela.contexto;
        acao(assistente);
    };
}
void ListaPagar(TRevisor&) { NaGlobal(F_Titulo_Pagar); }

// The payables list searched for one title by key, open or not, and its row chosen.
TRevisor& ProcuraTituloPagar(TRevisor& r, const char* chave) {
    r.Check("CheckBox1", true)
        .Check("CheckBox2", true)
        .Check("CheckBox3", true)
        .SelectItem("ComboBox1", "Sequencial_Titulo_Pagar")
        .SelectItem("ComboBox2", "=")
        .SetText("Word_Search", chave)
        .Click("B_Pesquisa")
        .SelectRowWith("DBGrid1", "Chave", chave);
    return r;
}

// That title opened in its detail.
TRevisor& TituloPagar(TRevisor& r, const char* chave) {
    ProcuraTituloPagar(r, chave).Click("B_Altera").ExpectForm("F_Titulo_Pagar_Detalhe");
    return r;
}

// A dialog of the payable title's detail, opened by a button of one of its pages.
std::function<void(TRevisor&)> DialogoDoTitulo(const char* chave, const char* pagina, const char* botao, const char* dialogo) {
    return [=](TRevisor& r) { TituloPagar(r, chave).SelectItem("PageControl1", pagina).Click(botao).ExpectForm(dialogo); };
}

// The bank list with Itaú opened in its detail.
TRevisor& BancoItau(TRevisor& r) {
    r.SelectRowWith("DBGrid1", "Código", "341").Click("B_Altera").ExpectForm("F_Banco_Detalhe");
    return r;
}

// The cheque positions of a bank: one dialog per printed field.
std::vector<TRota> PosicoesDoCheque(const std::string& s) {
    std::vector<TRota> rotas;
    for (const char* b : {"B_ChequeValor", "B_ChequeExtenso", "B_ChequeExtenso2", "B_ChequeNominal", "B_ChequeData", "B_ChequeAno",
                          "B_ChequeVencimento"})
        rotas.push_back({s, std::string("cheque-") + b, [b](TRevisor& r) {
                             BancoItau(r).SelectItem("PageControl1", "Cheque").Click(b);
                             AbreCadastroBancos();
                         }});
    return rotas;
}

void Cheques(TRevisor&) { ex_impressao_cheque_quelnor(nullptr, 1); }

// What the payables' dialogs behind an incoming invoice and an occurrence's remark need, and the
// demo data lacks: title 9305 of invoice 9305 (one due date, one attachment of its own), and a
// remark on an occurrence of title 9302.
void RegistraNotaEntradaEObservacao() {
    Executa("insert into vorna_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, especie, serie, valor_total,"
            " data_entrada, data_emissao) values (9305, 4321, 'NFE', '1', 700, trunc(sysdate) - 12, trunc(sysdate) - 12)");
    Executa("insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
            " codigo_fornecedor, numero_titulo, sequencial_especie_titulo, codigo_indice, data_emissao,"
            " data_vencimento_original, data_vencimento, valor, valor_pago, usuario_criacao, situacao_aprovacao, origem,"
            " sequencial_nota_entrada) values (9305, 1, 1, 9301, 'NF-9305', 9300, 1, trunc(sysdate) - 12,"
            " trunc(sysdate) + 18, trunc(sysdate) + 18, 700, 0, 'VORNA', 'N', 'M', 9305)");
    Executa("insert into vorna_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar,"
            " valor_pago) values (9305, 9305, 9305, 700)");
    TQuery anexo;
    anexo.SetDatabaseName("Data_Base");
    anexo.SQL.SetText("insert into vorna_mat.nota_entrada_anexos values (9305, 9305, 'DANFE da nota 4321', 'danfe-4321.pdf', :ARQUIVO)");
    anexo.ParamByName("ARQUIVO").SetAsBlob("%PDF-1.4");
    anexo.ExecSQL();
    Executa("insert into vorna_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar,"
            " data, usuario, observacao, data_criacao) values (9302, 9300, 9302, trunc(sysdate) - 1, 'VORNA',"
            " 'Fornecedor avisado por telefone do atraso.', sysdate)");
}

// A plain grid's column, by its field, entered.
void ColunaDaGrade(TCustomForm& f, const std::string& grade, const std::string& campo) {
    auto* g = dynamic_cast<TDBGrid*>(f.FindComponent(grade));
    if (!g) throw Exception("Grade desconhecida: " + grade);
    const std::vector<TColumn*> colunas = g->VisibleColumns();
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i]->FieldName == campo) return g->SetSelectedIndex(static_cast<int>(i));
    throw Exception("Coluna desconhecida: " + campo);
}

// The payment receipt's layout C, which asks for the payment date, while a route runs; the
// layout the database had comes back after.
class TReciboLeiauteC {
public:
    TReciboLeiauteC() : antes_(RetornaConfiguracao("IMPRIME_RECIBO_PAGAR")) { Grava("LAYOUT_C"); }
    ~TReciboLeiauteC() { Grava(antes_); }

private:
    static void Grava(const Variant& leiaute) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("update vorna.config_vorna set imprime_recibo_pagar = :LEIAUTE");
        q.ParamByName("LEIAUTE").SetAsVariant(leiaute);
        q.ExecSQL();
    }
    Variant antes_;
};

// The cheque screen with the Itaú cheques listed.
TRevisor& ChequesItau(TRevisor& r) {
    r.SetText("SE_Banco", "341").Focus("Edit_Agencia").Click("b_executa");
    return r;
}

// A kind of payment a clerk chooses in a bank tab's Forma de Lançamento to reach a sub-tab that
// the bank's first showing hides (tributes, IPVA, bills with a bar code, Pix), and the check box
// the kind needs ticked, if any.
struct TFormaDaModalidade {
    const char* nome;    // the drawing's name after the bank's: "darf", "gps", ...
    const char* item;    // the choice's text
    const char* marca;   // a check box to tick after the choice, or nullptr
};

struct TBancoDaModalidade {
    const char* codigo;
    const char* escolha;   // the bank tab's Forma de Lançamento control
    std::vector<TFormaDaModalidade> formas;
    const char* leiaute = nullptr;   // the bank's remittance layout for this drawing; nullptr: as registered
};

// The paying bank's remittance layout set for one drawing, the one it had given back after.
class TLeiauteDoBanco {
public:
    TLeiauteDoBanco(const char* banco, const char* leiaute) : banco_(std::stod(banco)) {
        if (!leiaute) return;
        antes_ = RetornaValorCampo("VORNA_FIN.BANCO", "LEIAUTE_PAGFOR", "CODIGO_BANCO", "", Variant(banco_));
        Grava(leiaute);
        trocado_ = true;
    }
    ~TLeiauteDoBanco() {
        if (trocado_) Grava(antes_);
    }
    TLeiauteDoBanco(const TLeiauteDoBanco&) = delete;
    TLeiauteDoBanco& operator=(const TLeiauteDoBanco&) = delete;

private:
    void Grava(const Variant& leiaute) const {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("update vorna_fin.banco set leiaute_pagfor = :LEIAUTE where codigo_banco = :BANCO");
        q.ParamByName("LEIAUTE").SetAsVariant(leiaute);
        q.ParamByName("BANCO").SetAsFloat(banco_);
        q.ExecSQL();
    }
    double banco_;
    Variant antes_;
    bool trocado_ = false;
};

// The paying banks with the kinds whose sub-tabs each of them has. Bradesco's list ends most items
// in a tab character, as the bank's own list does. Bradesco with another layout than CNAB 240 pays
// through PagFor, a tab of its own; its first kind, the one a new row shows, is chosen last, so
// that each choice changes the kind.
const std::vector<TBancoDaModalidade>& BancosComFormas() {
    static const std::vector<TBancoDaModalidade> bancos{
        {"1", "dbFormaLancamento",
         {{"darf", "Tributo - DARF Normal", nullptr},
          {"gps", "Tributo - GPS (Guia da Previdência Social)", nullptr},
          {"gare", "Tributo - GARE-SP ICMS", nullptr},
          {"fgts", "Pagamento de Contas e Tributos com Código de Barras", "ckPagFGTSBB"}}},
        {"33", "dbFormaLancamentoSantander",
         {{"darf", "Tributo - DARF Normal", nullptr},
          {"gps", "Tributo - GPS (Guia da Previdência Social)", nullptr},
          {"gare", "Tributo - GARE SP ICMS", nullptr},
          {"ipva", "Tributo - IPVA SP, RS e MG", nullptr},
          {"codbar", "Pagamento de Contas e Tributos com Código de Barras", nullptr}}},
        {"41", "cmbBanrisulModalidade",
         {{"darf", "Tributo - DARF Normal", nullptr},
          {"gps", "Tributo - GPS (Guia da Previdência Social)", nullptr},
          {"codbar", "Pagamento de Contas e Tributos com Código de Barras", nullptr},
          {"pix", "Transferências via PIX", nullptr}}},
        {"237", "DBCBFormaLancamentoBradesco",
         {{"darf", "Tributo - DARF Normal\t", nullptr},
          {"gps", "Tributo - GPS (Guia da Previdência Social)\t", nullptr},
          {"gare", "Tributo - GARE-SP ICMS\t", nullptr},
          {"ipva", "Tributo - IPVA\t", nullptr},
          {"codbar", "Pagamento de Contas e Tributos com Código de Barras\t", nullptr},
          {"pix", "Pix Transferência", nullptr}}},
        {"237", "DBComboBox1",
         {{"cheque-op", "Cheque OP - Ordem Pagamento", nullptr},
          {"doc", "DOC - Documento Ordem de Crédito", nullptr},
          {"tempo-real", "Crédito Conta Corrente Real Time", nullptr},
          {"ted-cip", "TED CIP", nullptr},
          {"ted-str", "TED STR", nullptr},
          {"terceiro", "Título de Terceiro (Boleto Bancário)", nullptr},
          {"dda", "Rastreamento de Titulo (DDA)", nullptr},
          {"cc", "Crédito Conta Corrente", nullptr}},
         "CNAB 500"},
        {"341", "dbFormaLancamentoItau",
         {{"darf", "DARF NORMAL", nullptr},
          {"gps", "GPS - GUIA DA PREVIDÊNCIA SOCIAL", nullptr},
          {"gare", "GARE - SP ICMS", nullptr},
          {"ipva", "IPVA", nullptr},
          {"pix", "PIX TRANSFERÊNCIA", nullptr}}},
        {"356", "dbFormaLancamentoReal",
         {{"darf", "Tributo - DARF Normal", nullptr},
          {"gps", "Tributo - GPS (Guia da Previdência Social)", nullptr},
          {"gare", "Tributo - GARE SP ICMS", nullptr},
          {"ipva", "Tributo - IPVA SP", nullptr},
          {"fgts", "Pagamento de Contas e Tributos com Código de Barras", "ckPagFGTSReal"}}},
        {"399", "", {}},
        {"409", "dbFormaLancamentoUnb",
         {{"darf-simples", "Tributo - DARF Simples", nullptr},
          {"darf", "Tributo - DARF Normal", nullptr},
          {"gps", "Tributo - GPS (Guia da Previdência Social)", nullptr}}},
        {"422", "", {}},
        {"637", "cmbSofisaModalidade",
         {{"darf", "Tributo - DARF Normal", nullptr},
          {"gps", "Tributo - GPS (Guia da Previdência Social)", nullptr},
          {"gare", "Tributo - GARE-SP ICMS", nullptr},
          {"codbar", "Pagamento de Contas e Tributos com Código de Barras", nullptr},
          {"pix", "PIX Transferência", nullptr}}},
        {"745", "", {}},
        {"756", "DBLkC_ModalidadeSicoob",
         {{"darf", "Tributo - DARF Normal", nullptr},
          {"gps", "Tributo - GPS (Guia da Previdência Social)", nullptr},
          {"codbar", "Pagamento de Contas e Tributos com Código de Barras", nullptr}}},
    };
    return bancos;
}

// The modality editor of a new row of title 9501 with the paying bank typed: that bank's tab and
// its sub-tabs; then each kind of the bank chosen in turn, as a clerk changes his mind, and the
// sub-tabs it shows. Bradesco is drawn twice: with its CNAB 240 layout and with PagFor's.
std::vector<TRota> BancosDaModalidade(const std::string& s) {
    std::vector<TRota> rotas;
    for (const TBancoDaModalidade& b : BancosComFormas()) {
        const std::string nome = std::string(b.codigo) + (b.leiaute ? "-pagfor" : "");
        rotas.push_back({s, "modalidade-" + nome, [&b, nome](TRevisor& r) {
                             const std::string banco = "banco" + nome;
                             const TLeiauteDoBanco leiaute(b.codigo, b.leiaute);
                             TituloPagar(r, "9501")
                                 .SelectItem("PageControl1", "Modalidade Pagamento")
                                 .Click("SpeedButton1")
                                 .ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
                                 .SetText("DBEdit2", b.codigo)
                                 .Focus("PageControl1")
                                 .Do("the bank's tab", [&r, banco](TCustomForm& f) { r.RevisaComo(f, banco); });
                             for (const TFormaDaModalidade& forma : b.formas) {
                                 r.SelectItem(b.escolha, forma.item);
                                 if (forma.marca) r.Check(forma.marca);
                                 r.Do(std::string("the sub-tab of ") + forma.nome, [&r, banco, &forma](TCustomForm& f) {
                                     r.RevisaComo(f, banco + "-" + forma.nome);
                                 });
                             }
                             NaGlobal(F_Titulo_Pagar);
                         }});
    }
    return rotas;
}

TRota Rota(std::string subsistema, std::string nome, std::function<void(TRevisor&)> passos,
           std::function<void(TRevisor&)> abre) {
    return {std::move(subsistema), std::move(nome), [passos, abre](TRevisor& r) {
                if (passos) passos(r);
                abre(r);
            }};
}

std::vector<TRota> Frame() {
    return {
        Rota("frame", "Single_Form", {}, Sozinho<TF_Single_Form>),
        Rota("frame", "Single_Form5", {}, Sozinho<TF_Single_Form5>),
        Rota("frame", "Global_Form", {}, Sozinho<TF_Global_Form>),
        Rota("frame", "Global_Form5", {}, Sozinho<TF_Global_Form5>),
        Rota("frame", "Global_Form7", {}, Sozinho<TCF_Global_Form7>),
        Rota("frame", "Consult_Form", {}, Sozinho<TF_Consult_Form>),
        Rota("frame", "Consult_Form5", {}, Sozinho<TF_Consult_Form5>),
        Rota("frame", "Filter", {}, Sozinho<TFilter>),
        Rota("frame", "Print_Form", {}, Sozinho<TF_Print_Form>),
        Rota("frame", "Print_Form5", {}, Sozinho<TF_Print_Form5>),
        // The search forms as the screens' F3 opens them: the banks, by name.
        Rota("frame", "PesquisaGlobal2", {}, [](TRevisor&) {
            F_PesquisaGlobal2->Open("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM VORNA_FIN.BANCO", 1, 2, 1, pgWordSearch);
        }),
        Rota("frame", "PesquisaGlobal5", {}, [](TRevisor&) {
            F_PesquisaGlobal5->Open("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM VORNA_FIN.BANCO", 1, 2, 1, pgWordSearch,
                                    "NOME");
        }),
        Rota("frame", "filtro", [](TRevisor& r) { r.Click("B_Filtro").ExpectForm("F_FiltroGlobal"); }, ListaPagar),
        // The payables' receipt of a title, previewed.
        Rota("frame", "previa",
             [](TRevisor& r) { ProcuraTituloPagar(r, "9303").Click("B_Recibo").ExpectForm("F_Preview"); }, ListaPagar),
        // F3 on the payee's bank of the Itaú credit page lists the banks.
        Rota("frame", "pesquisa",
             [](TRevisor& r) {
                 TituloPagar(r, "9501")
                     .SelectItem("PageControl1", "Modalidade Pagamento")
                     .Click("SpeedButton1")
                     .ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
                     .SetText("DBEdit2", "341")
                     .Focus("PageControl1")
                     .Focus("dbeCodBancoFornItau")
                     .PressKey(VK_F3)
                     .ExpectForm("F_PesquisaGlobal");
             },
             ListaPagar),
        // An error a screen does not handle, as the library's exception handler shows it.
        Rota("frame", "erro", {}, [](TRevisor&) { F_Erro->Translate(nullptr, Exception("ORA-20001: Título bloqueado por outro usuário")); }),
        // The accounting refusal of a booking lists its inconsistencies.
        Rota("frame", "inconsistencias-contabeis", {}, LancamentoRecusado),
        // The report search over the banks, as a report's parameter screen fills it.
        Rota("frame", "pesquisa-relatorio", {}, [](TRevisor&) {
            F_PesquisaGlobal5Report->parametrosPesquisa.Sql = "SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM VORNA_FIN.BANCO";
            F_PesquisaGlobal5Report->Open();
        }),
        // The banks' export, through the print form's export dialog.
        Rota("frame", "exportar", {}, [](TRevisor&) {
            TQuery bancos;
            bancos.SetDatabaseName("Data_Base");
            bancos.SQL.SetText("SELECT CODIGO_BANCO, NOME FROM VORNA_FIN.BANCO ORDER BY CODIGO_BANCO");
            bancos.Open();
            TF_Print_Form5 impressao(nullptr);
            impressao.exportar_relatorio(&bancos, nullptr, 0);
        }),
    };
}

std::vector<TRota> Boleto() {
    const std::string s = "boleto";
    return {
        // A new boleto from the boleto tab of title 1002/2.
        Rota(s, "boleto-do-titulo",
             [](TRevisor& r) {
                 TituloReceberNumero(r, "1002/2").SelectItem("PageControl1", "Boleto").Click("btnNovoBoleto")
                     .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto");
             },
             ListaReceber),
        // The boleto of title 1002/2 made and viewed in the boleto dialog, its account's range of
        // nosso-números close to its end (the administrator has not widened it yet): the
        // generation warns.
        Rota(s, "boleto-gerado",
             [](TRevisor& r) {
                 Executa("UPDATE VORNA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 1300 WHERE SEQUENCIAL_CONTA_CORRENTE = 341");
                 BoletoDoTitulo(r)
                     .Click("btnNovoBoleto")
                     .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
                     .Click("B_Visualiza")
                     .ExpectForm("F_MensagemNossoNumero")
                     .Click("B_Sair")
                     // The demo's pair of account and species is still in homologation.
                     .AnswerMessage(mbOK, "ATENÇÃO! Conta Corrente em Homologação!")
                     .Do("the range widened", [](TCustomForm&) {
                         Executa("UPDATE VORNA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 99999 WHERE SEQUENCIAL_CONTA_CORRENTE = 341");
                     });
             },
             ListaReceberComBoletos),
        // That boleto mailed from the tab: the notification form.
        Rota(s, "boleto-enviado",
             [](TRevisor& r) {
                 BoletoDoTitulo(r)
                     .Click("btnEnvia")
                     .AnswerMessage(mbYes, "Deseja Gerar Notificação para o Título Selecionado?")
                     .ExpectForm("F_Notify");
             },
             ListaReceberComBoletos),
        // The bank asked to withdraw the title (its instruction's note read in the viewer), then
        // its boleto substituted: the new title made and its details shown.
        Rota(s, "boleto-substituto",
             [](TRevisor& r) {
                 TituloReceberNumero(r, "1002/2")
                     .SelectItem("PageControl1", "Instruções")
                     .Click("b_add_instrucao")
                     .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Instrucao")
                     .SetText("DBEdit1", "93")
                     .Focus("DBMemo1")
                     .SetText("DBMemo1", "Boleto substituído a pedido do cliente")
                     .Click("B_Grava")
                     .DblClick("DBGrid2")
                     .ExpectForm("F_Titulo_Receber_Novo_Observacao_Instrucao")
                     .Close(mrCancel)
                     .SelectItem("PageControl1", "Boleto")
                     .Click("btnSubstituirBoleto")
                     .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar")
                     .SetText("edtContaCorrente", "4567")
                     .Focus("edtDataVencimento")
                     .Click("B_Gravar")
                     .AnswerMessage(mbOK, "Conversão realizada com sucesso!")
                     .Click("b_detalhe")
                     .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza");
             },
             ListaReceberComBoletos),
    };
}

std::vector<TRota> Receber() {
    const std::string s = "finance-receivables";
    return {
        Rota(s, "lista", {}, ListaReceber),
        Rota(s, "titulo-novo", [](TRevisor& r) { r.Click("B_Novo").ExpectForm("F_Titulo_Receber_Novo_Detalhe"); }, ListaReceber),
        Rota(s, "titulo-alterado", [](TRevisor& r) { TituloReceber(r); }, ListaReceber),
        Rota(s, "instrucao-do-titulo",
             [](TRevisor& r) {
                 TituloReceber(r).SelectItem("PageControl1", "Instruções").Click("b_add_instrucao")
                     .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Instrucao");
             },
             ListaReceber),
        Rota(s, "comentario-do-titulo",
             [](TRevisor& r) {
                 TituloReceber(r).SelectItem("PageControl1", "Comentários").Click("b_add_adiciona")
                     .ExpectForm("F_Acompanhamento_Titulo_Receber");
             },
             ListaReceber),
        // Instalments are made from a new title, which "Gerar Parcelas" saves first.
        Rota(s, "parcelas-do-titulo",
             [](TRevisor& r) {
                 const std::string vencimento = FormatDateTime("dd/mm/yyyy", Date() + 30);
                 r.Click("B_Novo")
                     .ExpectForm("F_Titulo_Receber_Novo_Detalhe")
                     .SetText("edtNumero", "REVISAO-1")
                     .SetText("edtCliente", "1001")
                     .SetText("edtEmpenho", "10")
                     .SetText("edtValor", "300")
                     .SetText("edtVencimentoOriginal", vencimento)
                     .SetText("edtVencimento", vencimento)
                     .Focus("edtNumero")
                     .Click("B_GerarParcelas")
                     .ExpectForm("F_GerarParcelasContasReceber");
             },
             ListaReceber),
        Rota(s, "liquidacao", {}, Liquidacao),
        Rota(s, "liquidacao-a-vista", [](TRevisor& r) { Baixa(r, "3").ExpectForm("F_Recebimento_Titulo_Banco_Detalhe"); }, Liquidacao),
        Rota(s, "liquidacao-banco", [](TRevisor& r) { Baixa(r, "2").ExpectForm("F_Recebimento_Titulo_Banco"); }, Liquidacao),
        Rota(s, "liquidacao-cheque",
             [](TRevisor& r) {
                 Baixa(r, "4").ExpectForm("F_Recebimento_Titulo_Cheque").Click("SpeedButton1")
                     .ExpectForm("F_Recebimento_Titulo_Cheque_Detalhe");
             },
             Liquidacao),
        Rota(s, "liquidacao-conversao",
             [](TRevisor& r) {
                 Baixa(r, "5", 2).ExpectForm("F_Recebimento_Titulo_Conversao").Click("b_adiciona")
                     .ExpectForm("F_Recebimento_Titulo_Conversao_Detalhe");
             },
             Liquidacao),
        // The reasons a batch boleto of title 1001/2 was refused for, as the batch left them.
        Rota(s, "inconsistencias-do-titulo",
             [](TRevisor& r) {
                 Executa("INSERT INTO VORNA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA,"
                         " SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (1, 5003,"
                         " 'Não está homologada a impressão de boleto para a conta 4567')");
                 InconsistenciasDoTitulo(r, "1001/2");
             },
             ListaReceber),
        Rota(s, "instrucoes", {}, [](TRevisor&) { NaGlobal(F_Instrucao_Titulo); }),
        Rota(s, "instrucao-em-lote",
             [](TRevisor& r) {
                 r.SetText("Edit_Instrucao", "92").Focus("Edit_Filtro").SelectRow("DBGrid_Titulo", 1).Click("b_adiciona")
                     .ExpectForm("F_Instrucao_Titulo_Detalhe");
             },
             [](TRevisor&) { NaGlobal(F_Instrucao_Titulo); }),
    };
}

std::vector<TRota> Pagar() {
    const std::string s = "finance-payables";
    std::vector<TRota> rotas = PosicoesDoCheque(s);
    const std::vector<TRota> bancos = BancosDaModalidade(s);
    rotas.insert(rotas.end(), bancos.begin(), bancos.end());
    std::vector<TRota> outras = {
        Rota(s, "lista", {}, ListaPagar),
        Rota(s, "titulo", [](TRevisor& r) { TituloPagar(r, "9511"); }, ListaPagar),
        Rota(s, "custo", DialogoDoTitulo("9511", "Distribuição Financeira", "b_adiciona", "F_Titulo_Pagar_Detalhe_Custo"), ListaPagar),
        Rota(s, "modalidade", DialogoDoTitulo("9501", "Modalidade Pagamento", "SpeedButton1", "F_Titulo_Pagar_Detalhe_Modalidade"), ListaPagar),
        Rota(s, "ocorrencia", DialogoDoTitulo("9301", "Ocorrências", "b_add_ocorrencia", "F_Titulo_Pagar_Detalhe_Ocorrencia"), ListaPagar),
        Rota(s, "anexos", DialogoDoTitulo("9301", "Anexos", "B_AdicionaAnexos", "F_Titulo_Pagar_Detalhe_Anexos"), ListaPagar),
        Rota(s, "parcelas",
             [](TRevisor& r) { TituloPagar(r, "9301").Click("b_parcela").ExpectForm("F_GerarParcelasContasPagar"); }, ListaPagar),
        Rota(s, "bancos", {}, [](TRevisor&) { AbreCadastroBancos(); }),
        Rota(s, "extrato-do-banco",
             [](TRevisor& r) {
                 // A translation typed, its credit history looked up: the history's name beside it.
                 BancoItau(r)
                     .SelectItem("PageControl1", "Extrato Bancário")
                     .Click("B_AdicionaExtrato")
                     .ExpectForm("F_Banco_Detalhe_Extrato_Bancario")
                     .SetText("DBE_Descricao", "DEP COBRANCA")
                     .SetText("DBE_HistoricoCredito", "20")
                     .Focus("DBE_HistoricoDebito")
                     .Do("the translation typed", [&r](TCustomForm& f) { r.RevisaComo(f, "preenchido"); });
             },
             [](TRevisor&) { AbreCadastroBancos(); }),
        Rota(s, "banco", [](TRevisor& r) { BancoItau(r); }, [](TRevisor&) { AbreCadastroBancos(); }),
        Rota(s, "tipo-codbar",
             [](TRevisor& r) {
                 BancoItau(r).SelectItem("PageControl1", "Tipos de Códigos de Barra").Click("B_AdicionaTipo").ExpectForm("F_TipoCodBar");
             },
             [](TRevisor&) { AbreCadastroBancos(); }),
        Rota(s, "campo-codbar",
             [](TRevisor& r) {
                 BancoItau(r)
                     .SelectItem("PageControl1", "Tipos de Códigos de Barra")
                     .Click("B_AdicionaTipo")
                     .ExpectForm("F_TipoCodBar")
                     .SetText("DBE_Descricao", "Boletos de outros bancos")
                     .Click("B_AdicionaCampo")
                     .ExpectForm("F_Config_Boleto");
             },
             [](TRevisor&) { AbreCadastroBancos(); }),
        Rota(s, "copia-de-tipo",
             [](TRevisor& r) {
                 BancoItau(r).SelectItem("PageControl1", "Tipos de Códigos de Barra").Click("B_CopiaTipo")
                     .ExpectForm("F_Copia_Config_Boleto");
             },
             [](TRevisor&) { AbreCadastroBancos(); }),
        Rota(s, "cheques", {}, Cheques),
        Rota(s, "cheque-adicionado",
             [](TRevisor& r) { ChequesItau(r).Click("b_adiciona").ExpectForm("F_Impressao_Cheque_Adiciona_Quelnor"); }, Cheques),
        Rota(s, "cheque-modificado",
             [](TRevisor& r) { ChequesItau(r).Click("b_modifica").ExpectForm("F_Impressao_Cheque_Modifica_Quelnor"); }, Cheques),
        Rota(s, "recibo-de-cheques",
             [](TRevisor& r) { ChequesItau(r).Click("B_SelecionarTodos").Click("B_Recibo").ExpectForm("F_Relatorio_Recibo"); },
             Cheques),
        Rota(s, "copia-de-cheques",
             [](TRevisor& r) { ChequesItau(r).Click("B_Copia").ExpectForm("F_Impressao_Cheque_Quelnor_Numero"); }, Cheques),
        // The receipt of a paid title in layout C first asks for the payment date.
        {s, "recibo-data-pagamento",
         [](TRevisor& r) {
             TReciboLeiauteC leiaute;
             ProcuraTituloPagar(r, "9303").Click("B_Recibo").ExpectForm("F_Titulo_Pagar_DataPagamento");
             ListaPagar(r);
         }},
        {s, "anexos-da-nota",
         [](TRevisor& r) {
             RegistraNotaEntradaEObservacao();
             DialogoDoTitulo("9305", "Nota Entrada", "B_AnexosNotaEntrada", "F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada")(r);
             ListaPagar(r);
         }},
        Rota(s, "vencimentos-da-nota",
             DialogoDoTitulo("9305", "Nota Entrada", "SpeedButton6", "F_Titulo_Pagar_Vencimentos_Notas_Entrada"), ListaPagar),
        // A click on an occurrence's remark shows it whole. The plain grid takes a cell's click as
        // its column entered and then its row chosen.
        Rota(s, "observacao-da-ocorrencia",
             [](TRevisor& r) {
                 TituloPagar(r, "9302")
                     .SelectItem("PageControl1", "Ocorrências")
                     .Do("the remark's column", [](TCustomForm& f) { ColunaDaGrade(f, "DBGrid4", "observacao_mostrar"); })
                     .SelectRowWith("DBGrid4", "Ocorrência", "9300")
                     .ExpectForm("F_Titulo_Pagar_Ocorrencia");
             },
             ListaPagar),
    };
    rotas.insert(rotas.end(), outras.begin(), outras.end());
    return rotas;
}

std::vector<TRota> Devolucao() {
    const std::string s = "sales-returns";
    return {
        Rota(s, "motivos", {}, [](TRevisor&) { AbreMotivosDevolucao(); }),
        Rota(s, "motivo-novo", [](TRevisor& r) { r.Click("B_Novo").ExpectForm("F_MotivoDevolucaoDetalhe"); },
             [](TRevisor&) { AbreMotivosDevolucao(); }),
        // The approval detail of title 8811, a return under approval (host/demo/
        // 87_aprovacao_devolucao.sql), shown for the host's approval screen.
        Rota(s, "aprovacao", {}, [](TRevisor&) {
            TClientDataSet empresas, titulos;
            empresas.FieldDefs.Add("CODIGO_EMPRESA", ftInteger);
            empresas.CreateDataSet();
            empresas.AppendRecord({Variant(1)});
            titulos.FieldDefs.Add("SEQUENCIAL_TITULO_RECEBER", ftInteger);
            titulos.CreateDataSet();
            titulos.AppendRecord({Variant(8811)});
            TF_AprovacaoTituloPagar tela;
            tela.Q_Empresa = &empresas;
            tela.Q_TituloReceber = &titulos;
            NaGlobal(F_AprovacaoTituloPagarDetalhe);
        }),
        // The returns screen of the host shows the assistant that the receivable detail created.
        Rota(s, "assistente",
             [](TRevisor& r) {
                 r.Do("the returns screen shows the assistant", [](TCustomForm&) {
                     TF_DevolucaoMercadoria tela;
                     DevolucaoDoPedido(tela.contexto);
                     tela.MostraAssistente();
                 });
             },
             ListaReceber),
        // The shipped boxes of the returned order, and their manual transfer, from the buttons of
        // the assistant's boxes page.
        Rota(s, "produtos-expedidos", {},
             NoAssistente([](TF_DevolucaoMercadoriaAssistente& a) { a.B_ExportacaoProdutos->Click(); })),
        Rota(s, "exportacao-manual", {},
             NoAssistente([](TF_DevolucaoMercadoriaAssistente& a) { a.B_ExportacaoManual->Click(); })),
        // The re-billing order typed for the return, as the assistant opens its entry.
        Rota(s, "pedido-da-devolucao", {}, NoAssistente([](TF_DevolucaoMercadoriaAssistente& assistente) {
            TQuery& pedidos = *assistente.Q_Pedido;
            pedidos.Close();
            pedidos.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(assistente.Contexto->sequencial_pedido);
            pedidos.Open();
            LimpaClausulaIn(0);
            auto digitacao = std::make_unique<TF_DevolucaoDigitacaoPedido>(&assistente);
            digitacao->NovoRegistro(pedidos);
        })),
    };
}

}  // namespace

const std::vector<TRota>& Rotas() {
    static const std::vector<TRota> rotas = [] {
        std::vector<TRota> todas;
        for (auto grupo : {Frame(), Boleto(), Receber(), Pagar(), Devolucao()}) todas.insert(todas.end(), grupo.begin(), grupo.end());
        return todas;
    }();
    return rotas;
}

}  // namespace vorna::test
