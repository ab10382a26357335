/*
 * Builds a form that shows one title as a column of caption and value pairs. The constructor walks
 * the field table once, makes two labels per entry and binds the value label to the caller's data
 * source, so the form itself runs no query. Both label vectors are filled in table order, so the
 * same index in each belongs to the same field, and Valor searches the value labels by field name.
 */
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"

#include "platform/base/Text.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"

namespace vorna {

namespace {

struct TCampoVisto {
    const char* rotulo;
    // Serves both as the data field to bind and as the suffix of the two component names, so it
    // must be unique in the table.
    const char* campo;
};

// The fields in the order the view lists them, one row each.
constexpr TCampoVisto kCampos[] = {
    {"Chave", "SEQUENCIAL_TITULO_RECEBER"},
    {"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
    {"Empresa", "RAZAO_SOCIAL_EMPRESA"},
    {"Espécie", "DESCRICAO_ESPECIE_TITULO"},
    {"Número", "NUMERO_TITULO"},
    {"Cliente", "RAZAO_SOCIAL_CLIENTE"},
    {"Emitente", "EMITENTE"},
    {"Agente", "RAZAO_SOCIAL_REPRESENTANTE"},
    {"Empenho", "DESCRICAO_EMPENHO"},
    {"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"},
    {"Banco", "NOME_BANCO"},
    {"Objeto Custo", "DESCRICAO_OBJETO_CUSTO"},
    {"Conta Corrente", "NOME_CONTA_CORRENTE"},
    {"Emissão", "DATA_EMISSAO"},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"},
    {"Vencimento", "DATA_VENCIMENTO"},
    {"Moeda", "DESCRICAO_INDICE"},
    {"Valor", "VALOR"},
    {"Multa", "MULTA"},
    {"Mora Diária", "MORA_DIARIA"},
    {"Desconto", "DESCONTO"},
    {"Abatimento", "ABATIMENTO"},
    {"Valor Atualizado", "VALOR_ATUALIZADO"},
    {"Nº Título Banco", "NUMERO_TITULO_BANCO"},
    {"Observação", "DESC_OBSERVACAO"},
};

// Vertical step between rows: with the first row at 8, the second sits at 29 and the 25th at 512.
constexpr int kAlturaLinha = 21;

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(TComponent* owner,
                                                                                               TDataSource* dados)
    : TForm(owner) {
    SetName("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza");
    SetCaption("Detalhes Título Receber");
    int topo = 8;
    for (const TCampoVisto& c : kCampos) {
        auto* rotulo = CreateComponent<TLabel>(this, std::string("Label_") + c.campo, this);
        rotulo->SetCaption(c.rotulo);
        rotulo->Left = 8;
        rotulo->Top = topo;
        auto* valor = CreateComponent<TDBText>(this, std::string("DBText_") + c.campo, this);
        valor->Left = 130;
        valor->Top = topo;
        valor->SetDataSource(dados);
        valor->SetDataField(c.campo);
        Rotulos.push_back(rotulo);
        Valores.push_back(valor);
        topo += kAlturaLinha;
    }
    // Runs last, when the labels exist and both vectors are complete.
    DoCreate();
}

TDBText* TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::Valor(const std::string& campo) const {
    // Linear search; the first label bound to the field wins.
    for (TDBText* v : Valores)
        if (SameText(v->DataField(), campo)) return v;
    return nullptr;
}

}  // namespace vorna
