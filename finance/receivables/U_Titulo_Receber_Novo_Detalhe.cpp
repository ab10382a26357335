#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

namespace vorna {

TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

namespace {

using D = TF_Titulo_Receber_Novo_Detalhe;
using E = D::TEstado;

// The editors: name, caption, column, search button (none when empty).
struct TEditor {
    const char* nome;
    const char* caption;
    const char* campo;
    const char* botao;
};
constexpr TEditor kEditores[D::cCampos] = {
    {"edtLocal", "Local", "CODIGO_EMPRESA_LOCAL", "b_local"},
    {"edtEmpresa", "Empresa", "CODIGO_EMPRESA", "b_empresa"},
    {"edtEspecie", "Espécie", "CODIGO_ESPECIE", "b_especie"},
    {"edtNumero", "Número", "NUMERO_TITULO", ""},
    {"edtCliente", "Cliente", "CODIGO_CLIENTE", "b_cliente"},
    {"edtCedente", "Cedente", "CODIGO_CEDENTE", "b_cedente"},
    {"edtEmitente", "Emitente", "CODIGO_CLIENTE_EMITENTE", "b_emitente"},
    {"edtAgente", "Agente", "CODIGO_REPRESENTANTE", "b_agente"},
    {"edtEmpenho", "Empenho", "CODIGO_EMPENHO", "b_empenho"},
    {"edtObjetoCusto", "Objeto Custo", "CODIGO_OBJETO_CUSTO", "b_objeto_custo"},
    {"edtEspecieCobranca", "Espécie Cobrança", "ID_ESPECIE_COBRANCA", "b_especie_cobranca"},
    {"edtBanco", "Banco", "CODIGO_BANCO", "b_banco"},
    {"edtContaCorrente", "Conta Corrente", "NUMERO_CONTA", "b_conta_corrente"},
    {"edtBancoCorrespondente", "Banco Correspondente", "BANCO_CORRESPONDENTE", ""},
    {"edtContaCorrespondente", "Conta Correspondente", "NUMERO_CONTA_CORRES", ""},
    {"edtEmissao", "Emissão", "DATA_EMISSAO", ""},
    {"edtVencimentoOriginal", "Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", ""},
    {"edtVencimento", "Vencimento", "DATA_VENCIMENTO", ""},
    {"edtMoeda", "Moeda", "CODIGO_INDICE", "b_moeda"},
    {"edtValor", "Valor", "VALOR", ""},
    {"edtMulta", "Multa", "MULTA", ""},
    {"edtMora", "Mora Diária", "MORA_DIARIA", ""},
    {"edtDesconto", "Desconto", "DESCONTO", ""},
    {"edtDataDesconto", "%  até", "DATA_DESCONTO", ""},
    {"edtDespesas", "Despesas", "DESPESAS", ""},
};

// One step of an editing rule: the editor's state and its button's.
struct TRegra {
    D::TCampo campo;
    E editor;
    E botao;
};
using TRegras = std::initializer_list<TRegra>;

constexpr E W = E::Editavel, L = E::Travado, X = E::Desabilitado, K = E::Mantem, ON = E::Editavel, OFF = E::Desabilitado;

// The situations of the editing rules and what each does.
enum TSituacao { sNovo, sFaturado, sPrevisao, sComDireito, sSemDireito, sBloqueado, sEspecieSemPadrao, sIntegrado };

const TRegras kRegras[] = {
    // sNovo: a new title, everything writable.
    {{D::cEspecieCobranca, W, ON}, {D::cBanco, W, ON}, {D::cMulta, W, K}, {D::cMora, W, K}, {D::cDesconto, W, K},
     {D::cDespesas, W, K}, {D::cEmpresa, W, ON}, {D::cEspecie, W, ON}, {D::cNumero, W, K}, {D::cAgente, W, ON},
     {D::cEmpenho, W, ON}, {D::cObjetoCusto, W, ON}, {D::cValor, W, K}, {D::cMoeda, W, ON}, {D::cEmissao, W, K},
     {D::cVencimentoOriginal, W, K}, {D::cVencimento, W, K}, {D::cCliente, W, ON}},
    // sFaturado: an existing title of origin F or M.
    {{D::cNumero, L, K}, {D::cAgente, L, OFF}, {D::cCliente, L, OFF}, {D::cEmpenho, L, OFF}, {D::cObjetoCusto, L, OFF},
     {D::cBanco, W, K}, {D::cMoeda, X, OFF}, {D::cEmissao, L, K}, {D::cVencimentoOriginal, L, K},
     {D::cVencimento, L, K}, {D::cValor, L, K}},
    // sPrevisao: an existing title of origin P.
    {{D::cEspecie, W, ON}, {D::cNumero, W, K}, {D::cAgente, W, ON}, {D::cEmpenho, W, ON}, {D::cObjetoCusto, W, ON},
     {D::cMoeda, W, ON}, {D::cValor, W, K}, {D::cMora, W, K}, {D::cEspecieCobranca, W, ON}, {D::cEmissao, W, K},
     {D::cVencimentoOriginal, W, K}, {D::cVencimento, W, K}, {D::cCliente, L, OFF}},
    // sComDireito: another origin, the user may change titles.
    {{D::cEspecie, W, ON}, {D::cNumero, W, K}, {D::cAgente, W, ON}, {D::cCliente, W, ON}, {D::cEmpenho, W, ON},
     {D::cObjetoCusto, W, ON}, {D::cMoeda, W, ON}, {D::cValor, W, K}, {D::cMora, W, K}, {D::cEspecieCobranca, W, ON},
     {D::cEmissao, W, K}, {D::cVencimentoOriginal, W, K}, {D::cVencimento, W, K}},
    // sSemDireito: another origin, the user may not change titles (the species stays as it was).
    {{D::cNumero, L, K}, {D::cAgente, L, OFF}, {D::cCliente, L, OFF}, {D::cEmpenho, L, OFF}, {D::cObjetoCusto, L, OFF},
     {D::cMoeda, L, OFF}, {D::cValor, L, K}, {D::cMora, L, K}, {D::cEspecieCobranca, L, OFF}, {D::cEmissao, L, K},
     {D::cVencimentoOriginal, L, K}, {D::cVencimento, L, K}},
    // sBloqueado: the title's editing closed (approval given or asked for).
    {{D::cNumero, L, K}, {D::cAgente, L, OFF}, {D::cCliente, L, OFF}, {D::cObjetoCusto, L, OFF}, {D::cBanco, W, K},
     {D::cMoeda, X, OFF}, {D::cEmissao, L, K}, {D::cVencimentoOriginal, L, K}, {D::cVencimento, L, K},
     {D::cValor, L, K}},
    // sEspecieSemPadrao: the company has no default collection species.
    {{D::cMora, L, K}, {D::cEspecieCobranca, L, K}},
    // sIntegrado: ... unless the invoiced title came from an integration.
    {{D::cCliente, W, ON}, {D::cAgente, W, ON}, {D::cEspecieCobranca, W, ON}, {D::cMora, W, K}},
};

constexpr const char* kParametros =
    "SELECT codigo_especie_cobranca, juros_mora, obrig_aprov_receber_manuais\r\n"
    "  FROM VORNA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
constexpr const char* kParametro = "SELECT * FROM VORNA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa";
constexpr const char* kContaContabil =
    "SELECT e.codigo_empenho, NVL(c.possui_centro_custo, 0) possui_centro_custo,\r\n"
    "       (SELECT COUNT(*) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
    "         WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,\r\n"
    "       CASE WHEN (SELECT COUNT(*) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
    "                   WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) = 1\r\n"
    "            THEN (SELECT MAX(co.codigo_objeto_custo) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
    "                   WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) END codigo_objeto_custo,\r\n"
    "       CASE WHEN (SELECT COUNT(*) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
    "                   WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) = 1\r\n"
    "            THEN (SELECT MAX(o.descricao) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
    "                    JOIN VORNA_GER.OBJETO_CUSTO o ON o.codigo_objeto_custo = co.codigo_objeto_custo\r\n"
    "                   WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) END descricao,\r\n"
    "       c.codigo_conta_contabil, c.conta\r\n"
    "  FROM VORNA_GER.EMPENHO e\r\n"
    "  JOIN VORNA_FIS.CONTA_CONTABIL c ON c.conta = e.codigo_empenho\r\n"
    " WHERE e.codigo_empenho = :codigo_empenho\r\n"
    "   AND (c.codigo_empresa = :codigo_empresa\r\n"
    "        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM VORNA_FIS.FILIAL f\r\n"
    "                                 WHERE f.codigo_empresa_filial = :codigo_empresa))";
constexpr const char* kDocumento =
    "SELECT sequencial_titulo_receber, numero_documento\r\n"
    "  FROM VORNA_FIN.V_RELACIONAMENTO_TITULO_RECEB WHERE sequencial_titulo_receber = :Sequencial";
constexpr const char* kParametrosVenda =
    "SELECT desconto_abatimento_boleto, codigo_instrucao_cancelamento\r\n"
    "  FROM VORNA_VEN.PARAMETROS\r\n"
    " WHERE codigo_empresa = :codigo_empresa";
constexpr const char* kBoletos =
    "SELECT ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM,\r\n"
    "       VALOR_BOLETO\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\r\n"
    " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC";
constexpr const char* kConta =
    "SELECT /*PRG #4049*/ cc.NOME, cc.SEQUENCIAL_CONTA_CORRENTE, cc.NUMERO_CONTA, cc.CODIGO_EMPRESA, a.CODIGO_BANCO,\r\n"
    "       b.BANCO_CORRESPONDENTE correspondente, cc.SEQ_CONTA_CORRESPONDENTE,\r\n"
    "       ccr.NUMERO_CONTA nro_correspondente, ar.CODIGO_BANCO banco_correspondente, ccr.NOME nome_correspondente\r\n"
    "  FROM VORNA_FIN.CONTA_CORRENTE cc\r\n"
    "  JOIN VORNA_FIN.AGENCIA a ON a.SEQUENCIAL_AGENCIA = cc.SEQUENCIAL_AGENCIA\r\n"
    "  JOIN VORNA_FIN.BANCO b ON b.CODIGO_BANCO = a.CODIGO_BANCO\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE ccr ON ccr.SEQUENCIAL_CONTA_CORRENTE = cc.SEQ_CONTA_CORRESPONDENTE\r\n"
    "  LEFT JOIN VORNA_FIN.AGENCIA ar ON ar.SEQUENCIAL_AGENCIA = ccr.SEQUENCIAL_AGENCIA\r\n"
    " WHERE cc.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente AND a.CODIGO_BANCO = :codigo_banco";

TQuery* Consulta(TComponent* owner, const char* nome, const char* sql) {
    TQuery* q = CreateComponent<TQuery>(owner, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

void Reabre(TQuery& q, const char* parametro, const Variant& valor) {
    q.Close();
    q.ParamByName(parametro).SetAsVariant(valor);
    q.Open();
}

Variant Valor(const std::string& sql, const char* parametro, const Variant& valor) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    q.ParamByName(parametro).SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? Variant::Null() : q.Fields().Fields(0)->AsVariant();
}

bool Texto(const Variant& v, const char* valor) { return !v.IsNull() && v.AsString() == valor; }
double Numero(const Variant& v) { return v.IsNull() || v.IsEmpty() || Trim(v.AsString()).empty() ? 0 : v.AsDouble(); }

void Pinta(TControl* c, E estado) {
    switch (estado) {
        case E::Editavel: c->SetEnabled(true); c->SetReadOnly(false); c->Color = clWindow; break;
        case E::Travado: c->SetReadOnly(true); c->Color = clBtnFace; break;
        case E::Desabilitado: c->SetEnabled(false); c->Color = clBtnFace; break;
        case E::Mantem: break;
    }
}

TF_Titulo_Receber_Novo* Lista(TComponent* owner) {
    if (auto* l = dynamic_cast<TF_Titulo_Receber_Novo*>(owner)) return l;
    return F_Titulo_Receber_Novo;
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    SetName("F_Titulo_Receber_Novo_Detalhe");
    SetCaption("Detalhes do Título a Receber");
    if (TF_Titulo_Receber_Novo* lista = Lista(owner)) MainTable = lista->Q_Titulo_Receber;
    B_GerarParcelas = CriaBotao(this, ToolBar1, "B_GerarParcelas", "G&erar Parcelas", "Gerar parcelas do título");
    B_EnviarAprovacao = CriaBotao(this, ToolBar1, "B_EnviarAprovacao", "Enviar Aprovação", "Enviar o título para aprovação");
    B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };
    CriaEditores();
    Q_Parametros = Consulta(this, "Q_Parametros", kParametros);
    Q_Parametro = Consulta(this, "Q_Parametro", kParametro);
    Q_ContaContabil = Consulta(this, "Q_ContaContabil", kContaContabil);
    Q_Documento = Consulta(this, "Q_Documento", kDocumento);
    Q_ParametrosVenda = Consulta(this, "Q_ParametrosVenda", kParametrosVenda);
    qryTituloReceberBoleto = Consulta(this, "qryTituloReceberBoleto", kBoletos);
    qryTituloReceberBoleto->BeforeOpen = [this](TDataSet* ds) {
        static_cast<TQuery*>(ds)->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsVariant(
            MainTable ? MainTable->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsVariant() : Variant());
    };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    FormCreate(this);
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    delete F_Assistente;
    F_Assistente = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe::CriaEditores() {
    PageControl1 = CriaControle<TPageControl>(this, "PageControl1", this);
    const char* abas[] = {"Documento", "Instruções", "Boleto", "Negociação", "Histórico Recebimento", "Conversão",
                          "Serasa/PEFIN", "Lucros e Perdas", "Observações", "Comentários", "Comissão",
                          "Hist. Cancelamento Baixa"};
    std::array<TTabSheet*, 12> folhas{};
    for (size_t i = 0; i < folhas.size(); ++i) {
        folhas[i] = CreateComponent<TTabSheet>(this, ("TabSheet" + std::to_string(i + 1)).c_str(), PageControl1);
        folhas[i]->SetPageControl(PageControl1);
        folhas[i]->SetCaption(abas[i]);
    }
    tsDocumento = folhas[0];
    tsBoleto = folhas[2];
    tsNegociacao = folhas[3];
    tsLucrosPerdas = folhas[7];
    tsObservacoes = folhas[8];
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    TDataSource* fonte = lista ? lista->DS_Titulo_Receber : nullptr;
    pnlCorrespondente = CriaControle<TPanel>(this, "pnlCorrespondente", tsDocumento);
    pnlCotacaoDia = CriaControle<TPanel>(this, "pnlCotacaoDia", tsDocumento);
    pnlNotaEntrada = CriaControle<TPanel>(this, "pnlNotaEntrada", tsDocumento);
    for (int i = 0; i < cCampos; ++i) {
        const TEditor& e = kEditores[i];
        TWinControl* pai = i == cBancoCorrespondente || i == cContaCorrespondente ? static_cast<TWinControl*>(pnlCorrespondente) : tsDocumento;
        Rotulos[i] = CriaControle<TLabel>(this, (std::string("lbl") + (e.nome + 3)).c_str(), pai, e.caption);
        Editores[i] = CriaControle<TDBEdit>(this, e.nome, pai);
        Editores[i]->SetDataField(e.campo);
        if (fonte) Editores[i]->SetDataSource(fonte);
        if (*e.botao) {
            Botoes[i] = CriaControle<TSpeedButton>(this, e.botao, pai);
            Botoes[i]->Hint = e.caption;
        }
    }
    b_empresa = Botoes[cEmpresa];
    FirstTabField = Editores[cLocal];
    rgOrigem = CriaControle<TDBRadioGroup>(this, "rgOrigem", tsDocumento, "Origem");
    rgOrigem->SetDataField("ORIGEM");
    if (fonte) rgOrigem->SetDataSource(fonte);
    mmObservacao = CriaControle<TDBMemo>(this, "mmObservacao", tsDocumento);
    mmObservacao->SetDataField("OBSERVACAO");
    mmObservacao->MaxLength = 1024;
    if (fonte) mmObservacao->SetDataSource(fonte);
    lblCNPJ = CriaControle<TLabel>(this, "lblCNPJ", tsDocumento);
    lblDocumentoOrigem = CriaControle<TLabel>(this, "lblDocumentoOrigem", tsDocumento);
    lblDocumentoOrigem->SetVisible(false);
    const char* boletos[] = {"Visualiza", "Envia", "Atualizar", "Substituir", "Complementar"};
    const char* nomes[] = {"B_Visualiza", "B_Envia", "B_Atualizar", "B_Substituir", "B_Complementar"};
    for (size_t i = 0; i < BotoesBoleto.size(); ++i)
        BotoesBoleto[i] = CriaControle<TSpeedButton>(this, nomes[i], tsBoleto, boletos[i]);
}

void TF_Titulo_Receber_Novo_Detalhe::FormCreate(TObject*) {
    F_Assistente = new TF_DevolucaoMercadoriaAssistente(nullptr);
    struct TOrigem {
        const char* caption;
        const char* valor;
    };
    const bool academico = Texto(RetornaConfiguracao("UTILIZA_ACADEMICO"), "1");
    rgOrigem->Items.Clear();
    rgOrigem->Values.Clear();
    for (const TOrigem& o : {TOrigem{"Diversos", "D"}, {"Previsões", "P"}, {"Faturamento", "F"}, {"Contrato", "T"},
                             {"Adiantamento", "A"}, {"Mensalidades", "M"}, {"Conversão", "O"}}) {
        if (std::string(o.valor) == "M" && !academico) continue;
        rgOrigem->Items.Add(o.caption);
        rgOrigem->Values.Add(o.valor);
    }
    ImpressaoBoletoPelaTelaTituloReceber = false;
    vErroHomologacao = false;
}

TDataSet& TF_Titulo_Receber_Novo_Detalhe::Titulo() const { return *MainTable; }

bool TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao() const {
    return F_DevolucaoMercadoriaAssistente && F_DevolucaoMercadoriaAssistente->titulo_devolucao;
}

void TF_Titulo_Receber_Novo_Detalhe::Estado(TCampo campo, TEstado editor, TEstado botao) {
    Pinta(Editores[campo], editor);
    if (Botoes[campo] && botao != TEstado::Mantem) Botoes[campo]->SetEnabled(botao == TEstado::Editavel);
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaRegras(int situacao) {
    for (const TRegra& r : kRegras[situacao]) Estado(r.campo, r.editor, r.botao);
}

void TF_Titulo_Receber_Novo_Detalhe::EmpresaPorReplicacao() {
    const bool replica = Texto(RetornaConfiguracao("UTILIZA_REPLICACAO_DADOS"), "1");
    Estado(cEmpresa, replica ? E::Travado : E::Editavel, replica ? OFF : ON);
}

// Without a default collection species, daily interest and collection species are locked, unless
// the invoiced title came from an integration.
void TF_Titulo_Receber_Novo_Detalhe::ExcecaoEspecieCobranca() {
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName("codigo_especie_cobranca")->AsFloat() != 0) return;
    AplicaRegras(sEspecieSemPadrao);
    TDataSet& t = Titulo();
    if (t.FieldByName("ORIGEM")->AsString() == "F" && !t.FieldByName("DATA_INTEGRACAO")->IsNull() &&
        !t.FieldByName("NUMERO_RECNO_DATAFLEX")->IsNull())
        AplicaRegras(sIntegrado);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaEdicaoTitulo(bool Habilita) {
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    if (Habilita) {
        AplicaRegras(sNovo);
        if (lista && lista->AdiantamentoFornecedorDetalhe) Estado(cCliente, E::Travado, OFF);
        return;
    }
    AplicaRegras(sBloqueado);
    const bool semAprovacao = !Q_Parametros->IsEmpty() &&
                              Q_Parametros->FieldByName("obrig_aprov_receber_manuais")->AsFloat() == 0;
    const TEstado contabil = Titulo().FieldByName("ORIGEM")->AsString() == "D" && semAprovacao ? E::Editavel : E::Travado;
    Estado(cEmpenho, contabil, contabil == E::Editavel ? ON : OFF);
    Estado(cObjetoCusto, contabil, contabil == E::Editavel ? ON : OFF);
    EmpresaPorReplicacao();
    ExcecaoEspecieCobranca();
}

void TF_Titulo_Receber_Novo_Detalhe::RegraEdicao() {
    TDataSet& t = Titulo();
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    if (t.State() == dsInsert) {
        HabilitaEdicaoTitulo(true);
        return;
    }
    if (lista && lista->consulta) return;
    const std::string origem = t.FieldByName("ORIGEM")->AsString();
    if (origem == "F" || origem == "M") {
        AplicaRegras(sFaturado);
        ExcecaoEspecieCobranca();
    } else if (origem == "P") {
        AplicaRegras(sPrevisao);
    } else {
        const Variant direito = RetornaValorCampo("VORNA_RH.FUNCIONARIO", "ALTERAR_TITULO", "USERNAME", "",
                                                  Variant(RetornaUsuarioBanco()));
        AplicaRegras(Texto(direito, "1") ? sComDireito : sSemDireito);
    }
    EmpresaPorReplicacao();
}

void TF_Titulo_Receber_Novo_Detalhe::FormShow(TObject* sender) {
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    const bool consulta = lista && lista->consulta;
    PesquisarConta = false;
    mora = 0;
    multa = 0;
    {
        TQuery config;
        config.SetDatabaseName("Data_Base");
        config.SQL.SetText("SELECT plano_contas_unificado, utiliza_empresa_local FROM VORNA.CONFIG_VORNA");
        config.Open();
        plano_contas_unificado = config.IsEmpty() ? 0 : static_cast<int>(Numero(config.Fields().Fields(0)->AsVariant()));
        nUtilizaEmpresaLocal = config.IsEmpty() ? 0 : static_cast<int>(Numero(config.Fields().Fields(1)->AsVariant()));
    }
    Rotulos[cEmpenho]->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    TDataSet& t = Titulo();
    Reabre(*Q_Documento, "Sequencial", t.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsVariant());
    Reabre(*Q_Parametros, "CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    const bool semEspeciePadrao = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("codigo_especie_cobranca")->AsFloat() == 0;
    Rotulos[cEmissao]->SetCaption(semEspeciePadrao ? "Movimento" : "Emissão");
    FirstTabField = Editores[cLocal];
    if (!ImpressaoBoletoPelaTelaTituloReceber) TF_DetailGrid2::FormShow(sender);
    if (t.State() != dsInsert && plano_contas_unificado == 1)
        verifica_conta_contabil(Numero(t.FieldByName("CODIGO_EMPENHO")->AsVariant()));
    pnlCorrespondente->SetVisible(!t.FieldByName("SEQ_CONTA_CORRESPONDENTE")->IsNull());
    tsObservacoes->TabVisible = Numero(RetornaConfiguracao("CODIGO_COOPERATIVA")) > 0;
    lblCNPJ->SetCaption(
        Valor("SELECT CGC FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", "c", t.FieldByName("CODIGO_CLIENTE")->AsVariant())
            .AsString());
    PageControl1->SetActivePage(tsDocumento);
    tsLucrosPerdas->TabVisible = Texto(RetornaConfiguracao("CONTROLA_LUCRO_PERDA"), "1");
    RegraEdicao();
    if (t.FieldByName("ORIGEM")->AsString() == "D" && !t.FieldByName("ID_ESPECIE_COBRANCA")->IsNull()) {
        const Variant tipo = Valor("SELECT TIPO FROM VORNA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :e", "e",
                                   t.FieldByName("ID_ESPECIE_COBRANCA")->AsVariant());
        if (Texto(tipo, "CO") && t.FieldByName("BANCO_CORRESPONDENTE")->IsNull())
            Estado(cBanco, E::Desabilitado, OFF);
        else if (!consulta)
            Estado(cBanco, E::Editavel, ON);
    }
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    if (rgOrigem->ItemIndex() == 0) {
        const bool emitente = Numero(RetornaConfiguracao("UTILIZA_EMITENTE_TITULO")) != 0;
        if (!emitente) Estado(cEmitente, E::Desabilitado, OFF);
        else if (!consulta) Estado(cEmitente, E::Editavel, ON);
    }
    const bool contaVisivel = Texto(RetornaConfiguracao("CONTA_CORRENTE_TITULO_RECEBER"), "1");
    for (TControl* c : {static_cast<TControl*>(Editores[cContaCorrente]), static_cast<TControl*>(Botoes[cContaCorrente]),
                        static_cast<TControl*>(Rotulos[cContaCorrente])})
        c->SetVisible(contaVisivel);
    const Variant nacional = RetornaConfiguracao("MOEDA_NACIONAL");
    pnlCotacaoDia->SetVisible(!t.FieldByName("CODIGO_INDICE")->IsNull() &&
                              Numero(t.FieldByName("CODIGO_INDICE")->AsVariant()) != Numero(nacional));
    old_banco = Numero(t.FieldByName("CODIGO_BANCO")->AsVariant());
    old_conta = Numero(t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant());
    const bool novoManual = t.FieldByName("ORIGEM")->AsString() != "F" && t.State() == dsInsert;
    for (int i = 0; i < rgOrigem->Items.Count(); ++i) rgOrigem->Buttons(i)->SetEnabled(novoManual && i <= 1);
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo("L"));
    if (!ImpressaoBoletoPelaTelaTituloReceber) FocaPrimeiroCampoEditavel();
    if (qryTituloReceberBoleto->Active()) qryTituloReceberBoleto->Close();
    qryTituloReceberBoleto->Open();
    Reabre(*Q_ParametrosVenda, "codigo_empresa", t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    if (Numero(t.FieldByName("SEQUENCIAL_ROMANEIO")->AsVariant()) > 0) {
        rgOrigem->SetEnabled(false);
        for (TCampo c : {cCliente, cLocal, cEmpresa}) Estado(c, E::Desabilitado, OFF);
    }
    AtualizaEdicaoDataEmissao();
    if (Numero(t.FieldByName("MANUAL")->AsVariant()) == 1 && t.FieldByName("ORIGEM")->AsString() == "D" &&
        t.FieldByName("SITUACAO_APROVACAO")->AsString() != "P") {
        HabilitaEdicaoTitulo(false);
        return;
    }
    if (lista && lista->ConsultaParametrosCobranca) {
        DesabilitaEdicaoFormulario(this);
        Estado(cLocal, E::Desabilitado, OFF);
        for (size_t i = 1; i < BotoesBoleto.size(); ++i) BotoesBoleto[i]->SetEnabled(false);
        B_Sair->SetEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate(TObject* sender) {
    TDetailGridBase::FormActivate(sender);
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    if (lista && lista->ConsultaParametrosCobranca) {
        DesabilitaEdicaoFormulario(this);
        Estado(cLocal, E::Desabilitado, OFF);
        for (size_t i = 1; i < BotoesBoleto.size(); ++i) BotoesBoleto[i]->SetEnabled(false);
        B_Sair->SetEnabled(true);
    }
    if (MainTable) pnlNotaEntrada->SetVisible(!Titulo().FieldByName("NOTA_ENTRADA")->IsNull());
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(TObject* sender, TCloseAction& action) {
    if (!TituloDevolucao()) TDetailGridBase::FormClose(sender, action);
    if (action == TCloseAction::caNone) return;
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    if (!lista) return;
    if (gerou_abatimento_integral == 1) lista->B_Pesquisa->Click();
    if (gerou_parcela == 1) {
        lista->Q_Titulo_Receber->Close();
        lista->Q_Titulo_Receber->ParamByName("CHAVE").SetAsFloat(0);
        lista->DBLookupComboBox1->SetKeyValue(Variant(0));
        lista->CheckBox1->SetChecked(true);
        lista->CheckBox2->SetChecked(false);
        lista->CheckBox3->SetChecked(false);
        lista->ComboBox1->SetItemIndex(0);
        lista->ComboBox2->SetItemIndex(0);
        lista->Word_Search->SetText("");
        lista->B_Pesquisa->Click();
    }
    lista->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(TObject* sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    lblCNPJ->SetCaption("");
    B_GerarParcelas->SetEnabled(true);
    mora = 0;
    multa = 0;
    Estado(cEmpresa, E::Editavel, ON);
    if (TF_Titulo_Receber_Novo* lista = Lista(Owner())) lista->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick(TObject* sender) {
    if (TituloDevolucao()) {
        ModalResult = mrCancel;
        Close();
        return;
    }
    TDetailGridBase::B_SairClick(sender);
}

void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(TObject*) {
    TDataSet& t = Titulo();
    if (PageControl1->ActivePage() == tsBoleto) {
        const Variant especie = t.FieldByName("ID_ESPECIE_COBRANCA")->AsVariant();
        const Variant tipo = Valor("SELECT TIPO FROM VORNA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :e", "e", especie);
        const bool habilita =
            (!especie.IsNull() && t.FieldByName("SEQUENCIAL_NOTA_SAIDA")->IsNull() &&
             Texto(RetornaConfiguracao("CALCULO_FATURAMENTO"), "METODO_A")) ||
            Texto(tipo, "CO") || t.FieldByName("ORIGEM")->AsString() == "F";
        for (TSpeedButton* b : BotoesBoleto) b->SetEnabled(habilita);
    }
    HabilitaDesconto(!PossuiInstrucaoCampo("T"));
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo("L"));
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(double codigo_empenho) {
    TDataSet& t = Titulo();
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName("codigo_empenho").SetAsFloat(codigo_empenho);
    Q_ContaContabil->ParamByName("codigo_empresa").SetAsVariant(t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    Q_ContaContabil->Open();
    if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
    const bool temConta = !Q_ContaContabil->IsEmpty();
    const double centro = temConta ? Q_ContaContabil->FieldByName("possui_centro_custo")->AsFloat() : 0;
    const double objetos = temConta ? Q_ContaContabil->FieldByName("possui_objeto_custo")->AsFloat() : 0;
    if (centro == 1 && objetos == 1) {
        t.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsVariant(Q_ContaContabil->FieldByName("codigo_objeto_custo")->AsVariant());
        t.FieldByName("DESCRICAO_OBJETO_CUSTO")->SetAsVariant(Q_ContaContabil->FieldByName("descricao")->AsVariant());
        Estado(cObjetoCusto, E::Travado, OFF);
    } else if (centro != 0) {
        Estado(cObjetoCusto, E::Editavel, ON);
    } else {
        t.FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
        t.FieldByName("DESCRICAO_OBJETO_CUSTO")->Clear();
        Estado(cObjetoCusto, E::Travado, OFF);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AvisoConta(const std::string& mensagem, bool limpaNome) {
    TDataSet& t = Titulo();
    PesquisarConta = true;
    if (limpaNome) MessageDlg(mensagem, mtError, {mbOK});
    else MessageDlg(mensagem, mtWarning, {mbOK});
    if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
    t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->Clear();
    if (limpaNome) t.FieldByName("NOME_CONTA_CORRENTE")->Clear();
    if (Editores[cContaCorrente]->CanFocus()) Editores[cContaCorrente]->SetFocus();
    Abort();
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    TDataSet& t = Titulo();
    new_banco = Numero(t.FieldByName("CODIGO_BANCO")->AsVariant());
    new_conta = Numero(t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant());
    if (t.FieldByName("DATA_BAIXA")->IsNull()) {
        if (!t.FieldByName("NUMERO_CONTA")->IsNull() && (old_conta != new_conta || old_banco != new_banco)) {
            TQuery q;
            q.SetDatabaseName("Data_Base");
            q.SQL.SetText(kConta);
            q.ParamByName("sequencial_conta_corrente").SetAsFloat(new_conta);
            q.ParamByName("codigo_banco").SetAsFloat(new_banco);
            q.Open();
            if (q.IsEmpty()) AvisoConta("Conta corrente inválida ou não pertence ao banco informado!", true);
            if (nUtilizaEmpresaLocal == 1 &&
                q.FieldByName("CODIGO_EMPRESA")->AsFloat() != Numero(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant()))
                AvisoConta("A Conta Corrente informada pertence a outra empresa. Por favor verifique!", true);
            if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
            t.FieldByName("NOME_CONTA_CORRENTE")->SetAsString(q.FieldByName("NOME")->AsString());
            const double correspondente = Numero(q.FieldByName("SEQ_CONTA_CORRESPONDENTE")->AsVariant());
            if (Numero(q.FieldByName("correspondente")->AsVariant()) == 1 && correspondente != 0) {
                const Variant digitada = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant();
                t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(correspondente);
                t.FieldByName("CODIGO_BANCO")->SetAsVariant(q.FieldByName("banco_correspondente")->AsVariant());
                t.FieldByName("NUMERO_CONTA")->SetAsVariant(q.FieldByName("nro_correspondente")->AsVariant());
                t.FieldByName("NOME_CONTA_CORRENTE")->SetAsVariant(q.FieldByName("nome_correspondente")->AsVariant());
                t.FieldByName("NOME_BANCO_CORRESPONDENTE")->SetAsVariant(
                    Valor("SELECT NOME FROM VORNA_FIN.BANCO WHERE CODIGO_BANCO = :b", "b", q.FieldByName("CODIGO_BANCO")->AsVariant()));
                t.FieldByName("NOME_CONTA_CORRES")->SetAsVariant(q.FieldByName("NOME")->AsVariant());
                t.FieldByName("SEQ_CONTA_CORRESPONDENTE")->SetAsVariant(digitada);
                t.FieldByName("BANCO_CORRESPONDENTE")->SetAsVariant(q.FieldByName("CODIGO_BANCO")->AsVariant());
                t.FieldByName("NUMERO_CONTA_CORRES")->SetAsVariant(q.FieldByName("NUMERO_CONTA")->AsVariant());
            } else {
                t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant());
                t.FieldByName("SEQ_CONTA_CORRESPONDENTE")->Clear();
                t.FieldByName("BANCO_CORRESPONDENTE")->Clear();
            }
        } else if (old_conta != new_conta && !t.FieldByName("BANCO_CORRESPONDENTE")->IsNull()) {
            const Variant ativa = Valor("SELECT ATIVA FROM VORNA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :c", "c",
                                        Variant(new_conta));
            if (Texto(ativa, "S")) AvisoConta("Número da conta inválido! Verifique!", false);
        }
        if (t.FieldByName("NUMERO_CONTA")->IsNull()) {
            if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
            for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
                                  "NUMERO_CONTA_CORRES"})
                if (!t.FieldByName(c)->IsNull()) t.FieldByName(c)->Clear();
        }
    }
    old_banco = Numero(t.FieldByName("CODIGO_BANCO")->AsVariant());
    old_conta = Numero(t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant());
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaEdicaoDataEmissao() {
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    const bool habilita = lista && MainTable && lista->habilitarDataEmissao(MainTable);
    TDBEdit* e = Editores[cEmissao];
    e->SetEnabled(habilita);
    e->SetReadOnly(!habilita);
    e->Color = habilita ? clWindow : clBtnFace;
}

void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampoEditavel() {
    for (TCampo c : {cLocal, cEmpresa, cEspecie, cNumero, cCliente, cEmitente, cAgente, cEmpenho, cObjetoCusto,
                     cEspecieCobranca, cBanco, cContaCorrente, cBancoCorrespondente, cContaCorrespondente, cMoeda, cValor,
                     cMulta, cMora}) {
        TDBEdit* e = Editores[c];
        if (e->CanFocus() && !e->ReadOnly()) {
            e->SetFocus();
            return;
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DesabilitaEdicaoFormulario(TCustomForm* Form) {
    for (TCustomEdit* e : Form->ComponentsOf<TCustomEdit>()) Pinta(e, E::Desabilitado);
    for (TDBCheckBox* c : Form->ComponentsOf<TDBCheckBox>()) c->SetEnabled(false);
    for (TSpeedButton* b : Form->ComponentsOf<TSpeedButton>()) b->SetEnabled(false);
    for (TCustomComboBox* c : Form->ComponentsOf<TCustomComboBox>()) c->SetEnabled(false);
}

bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucaoCampo(const std::string& Campo) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(
        "Select /*PRG# 4050*/ COUNT(1) liberado\r\n"
        "  FROM VORNA_FIN.INSTRUCAO_TITULO it\r\n"
        "  JOIN VORNA_FIN.INSTRUCAO_COBRANCA ic ON ic.CODIGO_INSTRUCAO_COBRANCA = it.CODIGO_INSTRUCAO_COBRANCA\r\n"
        " WHERE ic.CAMPO_MODIFICACAO = :campo AND it.SEQUENCIAL_TITULO_RECEBER = :chave");
    q.ParamByName("campo").SetAsString(UpperCase(Campo));
    q.ParamByName("chave").SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
    q.Open();
    return q.Fields().Fields(0)->AsInteger() > 0;
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool Habilita) {
    Editores[cLocal]->SetEnabled(Habilita);
    Editores[cLocal]->Color = Habilita ? clWindow : clMenu;
    Botoes[cLocal]->SetEnabled(Habilita);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool Habilita) {
    for (TCampo c : {cDesconto, cDataDesconto}) {
        Editores[c]->SetEnabled(Habilita);
        Editores[c]->Color = Habilita ? clWindow : clMenu;
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaDataDesconto() {
    TDataSet& t = Titulo();
    const bool habilitado = Editores[cDesconto]->Enabled();
    if (habilitado && Numero(t.FieldByName("DESCONTO")->AsVariant()) != 0) return;
    if (habilitado && !t.FieldByName("DATA_DESCONTO")->IsNull()) {
        if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
        t.FieldByName("DATA_DESCONTO")->Clear();
    }
    Editores[cDataDesconto]->SetReadOnly(true);
    Editores[cDataDesconto]->Color = clMenu;
}

}  // namespace vorna
