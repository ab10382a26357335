// Boleto bar codes in the modality editor: the paying bank's bar-code box is cut into columns of
// the modality row by the bar-code type's layout (slices of the 44-digit code or of the 47-digit
// typed line), the parsed columns are shown in a field grid where they can be corrected, and the
// type is chosen among the types of the bank that issued the boleto, its default proposed.
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

namespace vorna {

namespace modalidade {

namespace {

// clang-format off
constexpr TControlesBoleto kBoletos[] = {
    {1, -1, "TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", "dbtTipoCodBarBB", "lblTipoCodBarBB", "psqTipoCodBarBB",
     "dbtCodBancoFornBB", "grdCamposBoletoBB", "dbtDescricaoCampoBB", "dbeCampoBoletoBB", F3Tipo::EditHabilitado,
     "30|31", false, false, false},
    {33, -1, "TabDupBancariaSantander", "edtCodBarSantander", "rgTipoLayoutSantander", "dbtTipoCodBarSantander",
     "lblTipoCodBarSantander", "psqTipoCodBarSantander", "dbtCodBancoFornSantander", "grdCamposBoletoSantander",
     "dbtDescricaoCampoSantander", "dbeCampoBoletoSantander", F3Tipo::BotaoHabilitado, "11|30|31", false, false, false},
    {41, -1, "tabBanrisulTT", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "edtBanrisulTipoCodBarraTT",
     "LblTipoCodigoBarraBanrisul", "btnBanrisulTipoCodigoBarra", "edtBanrisulBancoFornecedorTT", "grdCamposBoletoBanrisul",
     "dbtDescricaoCampoBanrisul", "edtBanrisulCampoCodBarraTT", F3Tipo::BotaoVisivel, "30, 31", true, true, false},
    {237, 0, "TabSheet_terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "dbtTipoCodBar", "lblTipoCodBar", "psqTipoCodBar",
     "edBanco", "grdCamposBoletoPagFor", "dbtDescricaoCampoPagFor", "dbeCampoBoletoBrd", F3Tipo::BotaoHabilitado,
     "31", false, false, false},
    {237, 1, "TabDupBancariaBradesco", "edtCodBarBradesco", "rgTipoLayoutBradesco", "dbtTipoCodBarBradesco",
     "lblTipoCodBarBradesco", "psqTipoCodBarbradesco", "dbtCodBancoFornBradesco", "grdCamposBoletoBradesco",
     "dbtDescricaoCampoBradesco", "DBEdit157", F3Tipo::BotaoHabilitado, "19|30|31", false, false, false},
    {341, -1, "TabDupBancariaItau", "edtCodBarItau", "rgTipoLayoutItau", "dbtTipoCodBarItau", "lblTipoCodBarItau",
     "psqTipoCodBarItau", "dbtCodBancoFornItau", "grdCamposBoletoItau", "dbtDescricaoCampoItau", "dbeCampoBoletoItau",
     F3Tipo::BotaoHabilitado, "13|19|28|30|31", false, false, false},
    {356, -1, "TabDupBancariaReal", "edtCodBarReal", "rgTipoLayoutReal", "dbtTipoCodBarReal", "lblTipoCodBarReal",
     "psqTipoCodBarReal", "dbtCodBancoFornReal", "grdCamposBoletoReal", "dbtDescricaoCampoReal", "dbeCampoBoletoReal",
     F3Tipo::BotaoHabilitado, "30|31", false, false, false},
    {399, -1, "TabSheet2", "edtCodBarHSBC", "rgTipoLayoutHSBC", "dbtTipoCodBarHSBC", "lblTipoCodBarHSBC", "psqTipoCodBarHSBC",
     "DBEdit13", "grdCamposBoletoHSBC", "dbtDescricaoCampoHSBC", "dbeCampoBoletoHSBC", F3Tipo::BotaoHabilitado,
     "31", false, false, false},
    {409, -1, "TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", "dbtTipoCodBarUnb", "lblTipoCodBarUnb",
     "psqTipoCodBarUnb", "dbtCodBancoFornUnb", "grdCamposBoletoUnb", "dbtDescricaoCampoUnb", "dbeCampoBoletoUnb",
     F3Tipo::BotaoHabilitado, "30|31", false, false, false},
    {422, -1, "tabSafraTitulo", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "edtSafraTipoCodBarraTT",
     "LblTipoCodigoBarraSafra", "btnSafraTipoCodigoBarra", "edtSafraBancoFornecedorTT", "grdCamposBoletoSafra",
     "dbtDescricaoCampoSafra", "edtSafraCampoCodBarraTT", F3Tipo::BotaoVisivel, "CAB, COB", true, true, false},
    {637, -1, "tabSofisaTT", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "edtSofisaTipoCodBarraTT",
     "LblTipoCodigoBarraSofisa", "btnSofisaTipoCodigoBarra", "edtSofisaBancoFornecedorTT", "grdCamposBoletoSofisa",
     "dbtDescricaoCampoSofisa", "edtSofisaCampoCodBarraTT", F3Tipo::BotaoVisivel, "30, 31", true, true, false},
    {745, -1, "TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", "dbtTipoCodBarCtb", "lblTipoCodBarCtb",
     "psqTipoCodBarCtb", "dbtCodBancoFornCtb", "grdCamposBoletoCtb", "dbtDescricaoCampoCtb", "dbeCampoBoletouCtb",
     F3Tipo::BotaoHabilitado, "081", false, false, true},
    {756, -1, "TbSDupBancariaSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "DBEdTipoCodBarSicoob",
     "LblTipoCodigoBarraSicoob", "SpBTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob", "grdCamposBoletoSicoob",
     "dbtDescricaoCampoSicoob", "DBEdit184", F3Tipo::Nunca, "30, 31", true, true, false},
};
// clang-format on

}  // namespace

std::span<const TControlesBoleto> ControlesBoleto() { return kBoletos; }

const TControlesBoleto* ControlesBoletoDoBanco(int banco, const std::string& leiaute) {
    const int cnab240 = leiaute == "CNAB 240" ? 1 : 0;
    for (const TControlesBoleto& c : kBoletos)
        if (c.banco == banco && (c.cnab240 < 0 || c.cnab240 == cnab240)) return &c;
    return nullptr;
}

void RecusaControle(TControl* caixa, const std::string& texto, bool linha) {
    const bool controle = std::any_of(texto.begin(), texto.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b < 0x20 || b == 0x7F;
    });
    if (!controle) return;
    MessageDlg(linha ? "Atenção! Linha Digitável Incorreta!\rA linha digitável tem caracteres de controle."
                     : "Atenção! Código de Barra Incorreto!\rO código de barras tem caracteres de controle.",
               mtError, {mbOK});
    if (caixa && caixa->CanFocus()) caixa->SetFocus();
    Abort();
}

}  // namespace modalidade

using modalidade::ControlesBoleto;
using modalidade::EmEdicao;
using modalidade::F3Tipo;
using modalidade::TControlesBoleto;

namespace {

using TF = TF_Titulo_Pagar_Detalhe_Modalidade;

constexpr const char* kSemBancoFornecedor = "Informe o banco do fornecedor/pagamento para continuar!";

// The layout of a type and kind, in ORDEM order, each row with the last position the set reaches.
constexpr const char* kSqlLayout =
    "SELECT /*PRG #6018 */ C.ORDEM, C.DESCRICAO, C.NOME_CAMPO, C.POSICAO, C.TAMANHO,\r\n"
    "       MAX(C.posicao + C.tamanho - 1) over() POSICAO_MAXIMA\r\n"
    "  FROM VORNA_FIN.V_CONFIG_BOLETO C\r\n"
    " WHERE C.ID_TIPO_CODBAR = :ID_TIPO_CODBAR\r\n"
    "   AND C.TIPO = :TIPO\r\n"
    " ORDER BY C.ORDEM";

// The grid's rows: one per description and column, in the order the layout first names them.
constexpr const char* kSqlCamposGrade =
    "SELECT /*PRG #6018 */ C.DESCRICAO, C.NOME_CAMPO\r\n"
    "  FROM VORNA_FIN.V_CONFIG_BOLETO C\r\n"
    " WHERE NVL(C.ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR\r\n"
    "   AND C.TIPO = :TIPO\r\n"
    " GROUP BY C.DESCRICAO, C.NOME_CAMPO\r\n"
    " ORDER BY MIN(C.ORDEM), C.DESCRICAO";

const TControlesBoleto* BoletoDoControle(const std::string& nome, const char* TControlesBoleto::*controle) {
    for (const TControlesBoleto& c : ControlesBoleto())
        if (nome == c.*controle) return &c;
    return nullptr;
}

std::string NomeDe(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    return c ? c->Name() : std::string();
}

// The boleto tab of the row's paying bank; null without an open row or for a bank without one.
const TControlesBoleto* BoletoDaLinha(const TF& e) {
    if (!e.MainTable || !e.MainTable->Active()) return nullptr;
    return modalidade::ControlesBoletoDoBanco(e.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(),
                                              e.leiaute_pagfor);
}

bool Vazio(const TField& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

bool Fracionario(const TField& f) { return f.InheritsFrom("TFloatField") || f.InheritsFrom("TBCDField"); }

void Foca(TControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

// A bank or type number as the statements write it.
std::string Numero(double valor) { return FormatFloat("0", valor); }

// The amount of a bar code is its cents in digits, as the box's exit check reads a code: a sign,
// a blank or a separator in the slice is no amount.
double Centavos(const std::string& fatia) {
    for (size_t i = 0; i < fatia.size(); ++i)
        if (fatia[i] < '0' || fatia[i] > '9')
            throw EConvertError(Format("'%s' não é um número válido: a posição %d não é um dígito",
                                       {fatia, static_cast<int>(i) + 1}));
    return StrToInt64(fatia) / 100.0;
}

// The new value of one column, cut from the box: its first slice, and each later slice added to
// what the column holds so far (a number keeps reading as a number).
DbValue PrimeiraFatia(const TField& campo, const std::string& nome, const std::string& fatia) {
    if (nome == "VALOR_DOCUMENTO") return campo.Normalize(DbValue::FromFloat(Centavos(fatia)));
    return campo.Normalize(DbValue::FromText(fatia));
}

DbValue FatiaSeguinte(const TField& campo, const DbValue& atual, const std::string& fatia) {
    if (Fracionario(campo))
        return campo.Normalize(DbValue::FromFloat(StrToFloat(FormatFloat("0.##", atual.AsDouble()) + fatia)));
    return campo.Normalize(DbValue::FromText(atual.AsText() + fatia));
}

struct TValorNovo {
    TField* campo;
    DbValue valor;
};

// Every column the layout names with its value cut and converted from the text; raises before
// anything is written when a column is unknown or a slice does not convert.
std::vector<TValorNovo> CortaTexto(TDataSet& linha, TQuery& layout, const std::string& texto) {
    std::vector<TValorNovo> novos;
    for (; !layout.Eof(); layout.Next()) {
        const std::string nome = layout.FieldByName("NOME_CAMPO")->AsString();
        TField* campo = linha.FieldByName(nome);
        const std::string fatia =
            Copy(texto, layout.FieldByName("POSICAO")->AsInteger(), layout.FieldByName("TAMANHO")->AsInteger());
        TValorNovo* atual = nullptr;
        for (TValorNovo& n : novos)
            if (n.campo == campo) atual = &n;
        if (!atual) novos.push_back({campo, PrimeiraFatia(*campo, nome, fatia)});
        else if (atual->valor.IsNull()) atual->valor = PrimeiraFatia(*campo, nome, fatia);
        else atual->valor = FatiaSeguinte(*campo, atual->valor, fatia);
    }
    return novos;
}

// The grid row template's three markers, each a quoted literal that becomes a parameter of the
// row: the values are bound, never written into the statement.
constexpr const char* kMarcadoresGrade[] = {"NOME_CAMPO", "DESCRICAO_CAMPO", "VALOR_CAMPO"};

// The template with each quoted marker '/*NAME*/' replaced by the parameter :NAME_<row>.
std::string LinhaDaGrade(const std::string& modelo, int linha) {
    std::string out = modelo;
    for (const char* nome : kMarcadoresGrade)
        out = StringReplace(out, std::string("'/*") + nome + "*/'", std::string(":") + nome + "_" + IntToStr(linha),
                            rfReplaceAll);
    return out;
}

// A column's value as the grid shows it: a number to two decimals at most (null reads 0), any
// other column its text, one blank for an empty one.
std::string ValorNaGrade(const TField& f) {
    if (Fracionario(f)) return FormatFloat("0.##", f.IsNull() ? 0.0 : f.AsFloat());
    const std::string t = f.AsString();
    return t.empty() ? " " : t;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaCodBar() {
    for (const TControlesBoleto& c : ControlesBoleto()) {
        auto* pesquisa = Controle<TControl>(c.pesquisa);
        pesquisa->Hint = "Pesquisa Banco";
        pesquisa->OnClick = [this](TObject* s) { TipoCodBarPesquisaClick(s); };
        auto* tipo = Controle<TControl>(c.tipo);
        const std::string nome = c.tipo;
        tipo->OnExit = [this, nome](TObject*) { TipoCodBarExit(nome); };
        if (c.f3 != F3Tipo::Nunca)
            tipo->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { TipoCodBarKeyDown(s, k, sh); };
        Controle<TControl>(c.valor)->OnExit = [this](TObject* s) { CampoBoletoExit(s); };
    }
    Q_Grid->BeforeScroll = [this](TDataSet* d) { Q_GridBeforeScroll(d); };
    Q_Grid->AfterScroll = [this](TDataSet* d) { Q_GridAfterScroll(d); };
    Q_Grid->BeforeInsert = [this](TDataSet* d) { Q_GridBeforeInsert(d); };
    Controle<TControl>("rg_Linha_Barra")->OnClick = [this](TObject* s) { rg_Linha_BarraClick(s); };
}

// ------------------------------------------------------------------------------ parsing

// The columns of the layout change together: every slice is cut and converted first, and only
// then are they written, so a slice that does not convert leaves the row as it was. The grid is
// rebuilt in every case.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    const TControlesBoleto* c = BoletoDaLinha(*this);
    if (!c) return;
    auto* caixa = Controle<TEdit>(c->caixa);
    const std::string texto = caixa->Text();
    if (texto.empty() || texto == "!") return;
    const bool linhaDigitavel = Controle<TCustomRadioGroup>(c->layout)->ItemIndex() == 1;
    modalidade::RecusaControle(caixa, texto, linhaDigitavel);
    TDataSet& linha = *MainTable;
    try {
        TQuery layout(nullptr);
        layout.SetDatabaseName("Data_Base");
        layout.SQL.SetText(kSqlLayout);
        TField& tipo = *linha.FieldByName("ID_TIPO_CODBAR");
        layout.ParamByName("ID_TIPO_CODBAR").SetAsFloat(Vazio(tipo) ? 0 : tipo.AsFloat());
        layout.ParamByName("TIPO").SetAsInteger(Controle<TCustomRadioGroup>(c->layout)->ItemIndex());
        layout.Open();
        if (!layout.Eof()) {
            const int maxima = layout.FieldByName("POSICAO_MAXIMA")->AsInteger();
            const int tamanho = Length(texto);
            if (tamanho < maxima) {
                MessageDlg("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
                           "banco!\rExistem campos parametrizados que vão até a posição " +
                               IntToStr(maxima) + " e o código de barras informado possui apenas " + IntToStr(tamanho) +
                               " posições.",
                           mtError, {mbOK});
                Abort();
            }
            for (const TValorNovo& n : CortaTexto(linha, layout, texto)) n.campo->SetData(n.valor);
        }
    } catch (...) {
        try {
            MontaGridCamposBoleto();
        } catch (const Exception&) {
            // the parse's own failure is the one to report
        }
        throw;
    }
    MontaGridCamposBoleto();
}

// ------------------------------------------------------------------------------ field grid

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto() {
    const TControlesBoleto* c = BoletoDaLinha(*this);
    if (!c) return;
    TDataSet& linha = *MainTable;
    TField& tipo = *linha.FieldByName("ID_TIPO_CODBAR");
    if (Vazio(tipo)) return;
    TQuery campos(nullptr);
    campos.SetDatabaseName("Data_Base");
    campos.SQL.SetText(kSqlCamposGrade);
    campos.ParamByName("ID_TIPO_CODBAR").SetAsFloat(tipo.AsFloat());
    campos.ParamByName("TIPO").SetAsInteger(Controle<TCustomRadioGroup>(c->layout)->ItemIndex());
    campos.Open();
    Q_Grid->Close();
    if (campos.Eof()) return;
    Q_Grid->SQL.Clear();
    std::vector<std::array<std::string, 3>> valores;
    for (; !campos.Eof(); campos.Next()) {
        const std::string nome = campos.FieldByName("NOME_CAMPO")->AsString();
        if (Q_Grid->SQL.Count() > 0) Q_Grid->SQL.Add(" UNION ALL ");
        valores.push_back({nome, campos.FieldByName("DESCRICAO")->AsString(), ValorNaGrade(*linha.FieldByName(nome))});
        Q_Grid->SQL.Add(LinhaDaGrade(SQL_Boleto, static_cast<int>(valores.size())));
    }
    for (size_t k = 0; k < valores.size(); ++k)
        for (size_t m = 0; m < std::size(kMarcadoresGrade); ++m)
            Q_Grid->ParamByName(std::string(kMarcadoresGrade[m]) + "_" + IntToStr(static_cast<int>(k + 1)))
                .SetAsString(valores[k][m]);
    Q_Grid->Open();
}

// A placeholder blank copied back unchanged reaches the row as an empty text.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    if (!MainTable || !EmEdicao(*MainTable) || !Q_Grid->Active() || Q_Grid->IsEmpty()) return;
    auto copia = [this] {
        const std::string nome = Q_Grid->FieldByName("NOME_CAMPO")->AsString();
        if (Trim(nome).empty()) return;
        const std::string valor = Q_Grid->FieldByName("VALOR_CAMPO")->AsString();
        MainTable->FieldByName(nome)->SetAsString(valor == " " ? std::string() : valor);
    };
    if (!todosCampos) {
        copia();
        return;
    }
    for (Q_Grid->First(); !Q_Grid->Eof(); Q_Grid->Next()) copia();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CampoBoletoExit(TObject*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::Q_GridBeforeScroll(TDataSet*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::Q_GridAfterScroll(TDataSet*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::Q_GridBeforeInsert(TDataSet*) { Abort(); }

// ------------------------------------------------------------------------------ bar-code type

int TF_Titulo_Pagar_Detalhe_Modalidade::BuscaTipoCodBarPadrao(double banco) {
    TQuery* q = nullptr;
    struct Libera {
        TQuery*& q;
        ~Libera() { delete q; }
    } libera{q};
    AbreConsulta(q, "SELECT ID_TIPO_CODBAR FROM VORNA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = " + Numero(banco) +
                        " AND CODIGO_BARRA_PADRAO = 1");
    return q->Eof() ? 0 : q->FieldByName("ID_TIPO_CODBAR")->AsInteger();
}

// The types offered are the payee bank's: without one the search has nothing to list.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPesquisaClick(TObject* sender) {
    const TControlesBoleto* c = BoletoDoControle(NomeDe(sender), &TControlesBoleto::pesquisa);
    if (!c || !MainTable) return;
    Foca(Controle<TControl>(c->tipo));
    TField& banco = *MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    if (Vazio(banco)) {
        Foca(Controle<TControl>(c->bancoFornecedor));
        return;
    }
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText("SELECT /*PRG #6018 */ descricao \"Descrição\", id_tipo_codbar \"Código\"\r\n"
                  "  FROM VORNA_FIN.tipo_codbar\r\n"
                  " WHERE Codigo_Banco = " + Numero(banco.AsFloat()) + "\r\n"
                  "   AND descricao    like :wordsearch");
    PesquisaGlobal().ResultField = 2;
    PesquisaGlobal().WordSearch = true;
    const Variant escolha = PesquisaGlobal().Open();
    if (escolha.IsNull() || !EmEdicao(*MainTable)) return;
    MainTable->FieldByName("ID_TIPO_CODBAR")->SetAsVariant(escolha);
    TipoCodBarExit(c->tipo);
}

// The type's name is the payee bank's type of that number: another bank's type shows none.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(const std::string& edit) {
    const TControlesBoleto* c = BoletoDoControle(edit, &TControlesBoleto::tipo);
    if (!c || !MainTable) return;
    TField& banco = *MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    if (Vazio(banco)) {
        Application.MessageBox(kSemBancoFornecedor, ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        Foca(Controle<TControl>(c->bancoFornecedor));
        Abort();
    }
    const Variant nome = RetornaValorCampo("VORNA_FIN.Tipo_CodBar", "descricao", "Id_Tipo_CodBar",
                                           "Codigo_Banco = " + Numero(banco.AsFloat()),
                                           MainTable->FieldByName("ID_TIPO_CODBAR")->AsVariant());
    Controle<TLabel>(c->rotuloTipo)->SetCaption(nome.IsNull() ? "" : nome.AsString());
    MontaGridCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarKeyDown(TObject* sender, unsigned short& key, TShiftState) {
    if (key != VK_F3) return;
    const TControlesBoleto* c = BoletoDoControle(NomeDe(sender), &TControlesBoleto::tipo);
    if (!c) return;
    auto* botao = Controle<TControl>(c->pesquisa);
    bool vale = false;
    switch (c->f3) {
        case F3Tipo::Nunca: break;
        case F3Tipo::BotaoHabilitado: vale = botao->Enabled(); break;
        case F3Tipo::BotaoVisivel: vale = botao->Visible(); break;
        case F3Tipo::EditHabilitado: vale = Controle<TControl>(c->tipo)->Enabled(); break;
    }
    if (vale) botao->Click();
}

// The PagFor layout choice names the box's kind in its label; with a payee bank its exit runs,
// which shows the type again and rebuilds the grid for the new kind.
void TF_Titulo_Pagar_Detalhe_Modalidade::rg_Linha_BarraClick(TObject*) {
    auto* escolha = Controle<TCustomRadioGroup>("rg_Linha_Barra");
    const int i = escolha->ItemIndex();
    Controle<TLabel>("lb_Linha_Barra")->SetCaption(i >= 0 && i < escolha->Items.Count() ? escolha->Items[i] : "");
    if (!MainTable || !MainTable->Active()) return;
    if (MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull()) MontaGridCamposBoleto();
    else edBancoExit(Controle<TDBEdit>("edBanco"));
}

}  // namespace vorna
