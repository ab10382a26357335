// The modality editor's screen router: the paying bank's tab alone is shown, the bank's rules for
// the row's Forma de Lançamento set up its pages, and the payee, payer and drawer columns are
// completed from the title, the supplier and the local company. The layout choices, the FGTS
// boxes, the bank page control and a few tab shows re-run it or adjust captions and fonts.
#include <string>
#include <string_view>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

using modalidade::CampoTitulo;
using modalidade::CodigoFavorecido;
using modalidade::EmEdicao;

namespace {

using TF = TF_Titulo_Pagar_Detalhe_Modalidade;

// The paying banks in the order their rules are tried; the first match applies: a bank's screen
// routine and, for the banks whose lists come from the database, the field reset of a new row.
constexpr TF::TRegraBanco kRegrasBanco[] = {
    {1, -1, &TF::ConfiguraTelaBrasil, nullptr},
    {33, -1, &TF::ConfiguraTelaSantander, nullptr},
    {341, -1, &TF::ConfiguraTelaItau, nullptr},
    {356, -1, &TF::ConfiguraTelaReal, nullptr},
    {409, -1, &TF::ConfiguraTelaUnibanco, nullptr},
    {237, 0, &TF::ConfiguraTelaPagFor, nullptr},
    {237, 1, &TF::ConfiguraTelaBradesco, nullptr},
    {41, -1, &TF::ConfiguraTelaBanrisul, &TF::PreparaCamposBanrisul},
    {422, -1, &TF::ConfiguraTelaSafra, &TF::PreparaCamposSafra},
    {637, -1, &TF::ConfiguraTelaSofisa, &TF::PreparaCamposSofisa},
    {745, -1, &TF::ConfiguraTelaCitibank, nullptr},
    {756, -1, &TF::ConfiguraTelaSicoob, &TF::PreparaCamposSicoob},
};

// The bank tabs of the page control.
struct TAbaBanco {
    int banco;
    int cnab240;   // for 237: 1 the CNAB 240 tab, 0 the PagFor tab; -1 any layout
    const char* aba;
};
constexpr TAbaBanco kAbas[] = {
    {1, -1, "TabBrasil"},     {33, -1, "TabSantander"},       {41, -1, "tabBanrisul"},
    {237, 0, "TabBradesco"},  {237, 1, "TabBradescoCNAB240"}, {341, -1, "TabItau"},
    {356, -1, "TabReal"},     {399, -1, "TabHSBC"},           {409, -1, "TabUnibanco"},
    {422, -1, "tabSafra"},    {637, -1, "tabSofisa"},         {745, -1, "TabCitibank"},
    {756, -1, "TbSSicoob"},
};

// Where each paying bank shows the payee's name and document: a control whose own visibility
// counts, or (a tab's name) the tab's visibility on the bank page control.
struct TVisibilidadeFavorecido {
    int banco;
    int cnab240;
    const char* nome;
    const char* documento;
    bool aba;
};
constexpr TVisibilidadeFavorecido kFavorecido[] = {
    {1, -1, "pnlFavorecidoBB", "pnlDadosFavorecidoBB", false},
    {33, -1, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander", false},
    {41, -1, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido", false},
    {237, 0, "TabBradesco", "TabBradesco", true},
    {237, 1, "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco", false},
    {341, -1, "pnlFavorecidoItau", "pnlDadosFavorecidoItau", false},
    {356, -1, "pnlFavorecidoReal", "pnlDadosFavorecidoReal", false},
    {399, -1, "TabHSBC", "TabHSBC", true},
    {409, -1, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb", false},
    {422, -1, "PnlSafraFavorecido", "PnlSafraFavorecido", false},
    {637, -1, "pnlSofisaFavorecido", "pnlSofisaFavorecido", false},
    {745, -1, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", false},
    {756, -1, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob", false},
};

// The boleto layout choices and the label each names its choice in.
struct TEscolhaLayout {
    const char* escolha;
    const char* rotulo;
};
constexpr TEscolhaLayout kLayouts[] = {
    {"rgTipoLayoutHSBC", "Label20"},           {"rgTipoLayoutBB", "lblCodBarBB"},
    {"rgTipoLayoutReal", "lblCodBarReal"},     {"rgTipoLayoutUnb", "lblCodBarUnb"},
    {"rgTipoLayoutCtb", "lblCodBarCtb"},       {"rgTipoLayoutItau", "lblCodBarItau"},
    {"rgTipoLayoutBradesco", "Label230"},      {"rgTipoLayoutSantander", "lblCodBarSantander"},
    {"RdGTipoLayoutSicoob", "Label296"},       {"rgpBanrisulTipoLayout", "lblBanrisulCodBarras"},
    {"rgpSafraTipoLayout", "lblSafraCodBarras"}, {"rgpSofisaTipoLayout", "lblSofisaCodBarras"},
};

constexpr std::string_view kLayoutsTributo[] = {
    "rgTipoLayoutBradescoCtaTriComCodigoBarra", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
    "RdGTipoLayoutTributosSicoob", "RdGTipoLayoutTributosSofisa", "RdGTipoLayoutTributosBanrisul"};

constexpr std::string_view kCaixasFGTS[] = {"ckPagFGTSBB", "ckPagFGTSReal", "CkBPgtoFGTSSicoob", "cxDBCheckBox1",
                                            "cxDBCheckBox2"};

// Tab shows that take the bold off radio groups' captions.
struct TFonteAba {
    const char* aba;
    const char* grupos[2];
};
constexpr TFonteAba kFontesAba[] = {
    {"TabBrasil", {"rgTipoPessoaBB", nullptr}},
    {"TabReal", {"rgTipoPessoaReal", nullptr}},
    {"TabCreditoCCBB", {"rgCamaraCompensacaoReal", "rgTipoServicoReal"}},
    {"TabCreditoCCReal", {"rgCamaraCompensacaoReal", "rgTipoServicoReal"}},
    {"TabCreditoCCUnb", {"rgCamaraCompensacaoReal", "rgTipoServicoReal"}},
    {"TabCreditoCCItau", {"rgCamaraCompensacaoReal", "rgTipoServicoReal"}},
    {"TabCreditoCCSantander", {"rgCamaraCompensacaoReal", "rgTipoServicoReal"}},
    {"TabCreditoCCBradesco", {"rgCamaraCompensacaoReal", "rgTipoServicoReal"}},
};

bool Vazio(const TField& f) { return f.IsNull() || f.AsString().empty(); }

// A column takes a text; an empty one over an empty column changes nothing.
void Toma(TField& coluna, const std::string& valor) {
    if (valor.empty() && Vazio(coluna)) return;
    coluna.SetAsString(valor);
}

// The title's column into the row's: its text, or null.
void CopiaDoTitulo(TDataSet& linha, const char* coluna, const char* doTitulo) {
    TField* origem = CampoTitulo(doTitulo);
    TField* destino = linha.FieldByName(coluna);
    if (!origem || origem->IsNull()) destino->Clear();
    else destino->SetAsString(origem->AsString());
}

std::string TextoTitulo(const char* coluna) {
    TField* f = CampoTitulo(coluna);
    return f ? f->AsString() : std::string();
}

int LayoutCnab240(const std::string& leiaute) { return leiaute == "CNAB 240" ? 1 : 0; }

bool Combina(int banco, int cnab240, int bancoLinha, int layoutLinha) {
    return banco == bancoLinha && (cnab240 < 0 || cnab240 == layoutLinha);
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaRoteador() {
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
    for (const TEscolhaLayout& l : kLayouts)
        Controle<TControl>(l.escolha)->OnClick = [this](TObject* s) { TipoLayoutClick(s); };
    for (std::string_view nome : kLayoutsTributo)
        Controle<TControl>(std::string(nome))->OnClick = [this](TObject* s) { TipoLayoutTributoClick(s); };
    // A check box reports every change of its state through its click.
    for (std::string_view nome : kCaixasFGTS)
        Controle<TControl>(std::string(nome))->OnClick = [this](TObject* s) { PagamentoFGTSChange(s); };
    for (const TFonteAba& f : kFontesAba) {
        const TFonteAba* fonte = &f;
        Controle<TTabSheet>(f.aba)->OnShow = [this, fonte](TObject*) {
            for (const char* grupo : fonte->grupos)
                if (grupo) Controle<TControl>(grupo)->Font.Style &= ~unsigned(fsBold);
        };
    }
}

// The paying bank's tab alone is shown (Bradesco by its layout: "CNAB 240" or PagFor); without an
// open data set no bank tab is.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    const bool aberto = MainTable && MainTable->Active();
    const int banco = aberto ? MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger() : 0;
    const int cnab240 = LayoutCnab240(leiaute_pagfor);
    for (const TAbaBanco& a : kAbas) {
        auto* aba = Controle<TTabSheet>(a.aba);
        aba->TabVisible = aberto && Combina(a.banco, a.cnab240, banco, cnab240);
        if (aba->TabVisible) PageControl1->SetActivePage(aba);   // the only tab left is the one shown
    }
    if (!aberto) return;
    V_ModalidadePagamento.clear();
    if (banco == 41 || banco == 422 || banco == 637 || banco == 756) AbreListasBancoModalidade();
    ConfiguraTelaModalidade();
}

// The Forma de Lançamento lists of the paying bank (Banrisul, Safra, Sofisa and Sicoob choose
// from them).
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBancoModalidade() {
    const Variant banco = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsVariant();
    for (TQuery* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName("CODIGO_BANCO").SetValue(banco);
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaModalidade() {
    Controle<TTabSheet>("TabPix")->TabVisible = false;
    Controle<TPanel>("pnlObservacao")->SetVisible(false);
    if (!MainTable || !MainTable->Active()) return;
    const int banco = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger();
    const int cnab240 = LayoutCnab240(leiaute_pagfor);
    for (const TRegraBanco& r : kRegrasBanco) {
        if (!Combina(r.banco, r.cnab240, banco, cnab240)) continue;
        if (r.tela) (this->*r.tela)();
        if (r.reinicia) (this->*r.reinicia)();
        break;
    }
    CompletaFavorecido();
}

// The payee as the paying bank's page shows it: `documento` the kind and CNPJ/CPF, else the name.
// A bank without a page shows both.
bool TF_Titulo_Pagar_Detalhe_Modalidade::VisivelNoBanco(bool documento) const {
    const int banco = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger();
    const int cnab240 = LayoutCnab240(leiaute_pagfor);
    for (const TVisibilidadeFavorecido& v : kFavorecido) {
        if (!Combina(v.banco, v.cnab240, banco, cnab240)) continue;
        const std::string nome = documento ? v.documento : v.nome;
        if (v.aba) return Controle<TTabSheet>(nome)->TabVisible;
        return Controle<TControl>(nome)->Visible();
    }
    return true;
}

// The payee of a new row comes from the supplier, or from the title's separate payee; the payer
// is the title's local company and the drawer the payee first taken. What the paying bank's page
// does not show is not kept on a new row.
void TF_Titulo_Pagar_Detalhe_Modalidade::CompletaFavorecido() {
    TDataSet& linha = *MainTable;
    const bool novo = linha.State() == TDataSetState::dsInsert;
    const bool editando = EmEdicao(linha);
    TField& nome = *linha.FieldByName("RAZAO_SOCIAL_FAVORECIDO");
    TField& documento = *linha.FieldByName("CNPJ_CPF_FAVORECIDO");

    if (novo && Vazio(nome)) CopiaDoTitulo(linha, "RAZAO_SOCIAL_FAVORECIDO", "RAZAO_SOCIAL_FORNECEDOR");

    Q_EmpresaLocal->Close();
    TField* empresa = CampoTitulo("CODIGO_EMPRESA_LOCAL");
    Q_EmpresaLocal->ParamByName("CODIGO_EMPRESA").SetValue(empresa ? empresa->AsVariant() : Variant());
    Q_EmpresaLocal->Open();
    if (editando) {
        if (Vazio(*linha.FieldByName("RAZAO_SOCIAL_SACADOR")))
            Toma(*linha.FieldByName("RAZAO_SOCIAL_SACADOR"), nome.AsString());
        if (!Q_EmpresaLocal->Eof() && Vazio(*linha.FieldByName("RAZAO_SOCIAL_PAGADOR"))) {
            Toma(*linha.FieldByName("RAZAO_SOCIAL_PAGADOR"), Q_EmpresaLocal->FieldByName("RAZAO_SOCIAL")->AsString());
            Toma(*linha.FieldByName("TIPO_PESSOA_PAGADOR"), Q_EmpresaLocal->FieldByName("TIPO_PESSOA")->AsString());
            Toma(*linha.FieldByName("CNPJ_CPF_PAGADOR"), Q_EmpresaLocal->FieldByName("CGC")->AsString());
        }
    }

    if (novo && Vazio(documento)) {
        CopiaDoTitulo(linha, "TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FORNECEDOR");
        CopiaDoTitulo(linha, "CNPJ_CPF_FAVORECIDO", "CGC_FORNECEDOR");
    }
    if (editando && Vazio(*linha.FieldByName("CNPJ_CPF_SACADOR"))) {
        Toma(*linha.FieldByName("TIPO_PESSOA_SACADOR"), linha.FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString());
        Toma(*linha.FieldByName("CNPJ_CPF_SACADOR"), documento.AsString());
    }

    if (novo && CodigoFavorecido() != 0) {
        // The separate payee's kind follows its own document (11 digits a person, 14 a company);
        // the supplier's kind stands only for a document of another length.
        const size_t digitos = ApenasDigitos(TextoTitulo("CGC_FAVORECIDO")).size();
        if (digitos == 11) linha.FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString("F");
        else if (digitos == 14) linha.FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString("J");
        else CopiaDoTitulo(linha, "TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FORNECEDOR");
        CopiaDoTitulo(linha, "CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO");
        CopiaDoTitulo(linha, "CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE");
        CopiaDoTitulo(linha, "CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE");
        CopiaDoTitulo(linha, "CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE");
        CopiaDoTitulo(linha, "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE");
        CopiaDoTitulo(linha, "DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE");
        CopiaDoTitulo(linha, "RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO");
    }

    if (novo && !Vazio(nome) && !VisivelNoBanco(false)) nome.Clear();
    if (novo && !Vazio(documento) && !VisivelNoBanco(true)) {
        linha.FieldByName("TIPO_PESSOA_FAVORECIDO")->Clear();
        documento.Clear();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change(TObject*) { ConfiguraTelaModalidade(); }

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutClick(TObject* sender) {
    auto* escolha = dynamic_cast<TCustomRadioGroup*>(sender);
    if (!escolha) return;
    for (const TEscolhaLayout& l : kLayouts) {
        if (escolha->Name() != l.escolha) continue;
        const int i = escolha->ItemIndex();
        Controle<TLabel>(l.rotulo)->SetCaption(i >= 0 && i < escolha->Items.Count() ? escolha->Items[i] : "");
    }
    MontaGridCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutTributoClick(TObject* sender) {
    auto* escolha = dynamic_cast<TCustomRadioGroup*>(sender);
    ConfiguraModoCodBarraTributo(escolha && escolha->ItemIndex() == 0 ? "B" : "L");
}

// An FGTS payment is identified by the payer's CPF kind: set on a new row that becomes one. A box
// also reports the rows it is loaded with; while the editor is not shown (the detail inserting a
// row before showing it) there is no screen to configure.
void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFGTSChange(TObject*) {
    if (!Visible() || !MainTable || !EmEdicao(*MainTable)) return;
    TDataSet& linha = *MainTable;
    if (linha.State() == TDataSetState::dsInsert && linha.FieldByName("PAGAMENTO_FGTS")->AsString() == "1")
        linha.FieldByName("TIPO_CONTRIBUINTE")->SetAsString("2");
    ConfiguraTelaModalidade();
}

}  // namespace vorna
