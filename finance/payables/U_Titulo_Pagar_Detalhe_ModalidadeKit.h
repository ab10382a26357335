// What the source files of the payment modality editor share: the row's editing state, the
// current payable title's columns (the payable list's title query), read the same way everywhere,
// and the bar-code controls of each bank tab.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/base/Variant.h"

namespace vorna {

class TDataSet;
class TField;

namespace modalidade {

// The row is being edited or inserted: the editor's exits write only then.
bool EmEdicao(const TDataSet& d);
// A code "contained" in a list text, the way the bank rules compare codes: an empty code is in
// no list.
bool Contido(const std::string& codigo, std::string_view lista);
// A column of the current payable title; null without the payable list.
TField* CampoTitulo(const char* coluna);
// The title's separate payee: 0 when there is none (null or 0).
double CodigoFavorecido();
Variant CodigoFornecedor();

// When F3 in a bar-code type edit clicks its search button.
enum class F3Tipo { Nunca, BotaoHabilitado, BotaoVisivel, EditHabilitado };

// The boleto controls of a bank tab (its "Liquidação de Títulos" sub-tab; PagFor's "Título de
// Terceiro") and how its box is checked on leaving it.
struct TControlesBoleto {
    int banco;
    int cnab240;               // 237: 1 the CNAB 240 tab, 0 PagFor; -1 any layout
    const char* aba;           // the sub-tab
    const char* caixa;         // bar-code box (a plain edit)
    const char* layout;        // " Tipo Lay-Out ": 0 bar code, 1 typed line
    const char* tipo;          // bar-code type edit (ID_TIPO_CODBAR)
    const char* rotuloTipo;    // the type's name
    const char* pesquisa;      // the type's search button
    const char* bancoFornecedor;   // payee-bank edit (CODIGO_BANCO_FORNECEDOR)
    const char* grade;         // the field grid (a control grid on Q_Grid)
    const char* descricao;     // its field caption (DESCRICAO_CAMPO)
    const char* valor;         // its value edit (VALOR_CAMPO)
    F3Tipo f3;
    const char* validados;     // modalities whose code or line is checked on leaving the box
    bool contido;              // true: a code contained in `validados`; false: one of its "|" items
    bool exigeBanco;           // leaving a filled box needs the payee bank
    bool apara;                // Enter trims the box's blanks before its tests
};
std::span<const TControlesBoleto> ControlesBoleto();
// The tab of the paying bank and layout; null for a bank without one.
const TControlesBoleto* ControlesBoletoDoBanco(int banco, const std::string& leiaute);

// The sub-tab "Contas e Tributos com Código de Barras" of a bank.
struct TControlesTributo {
    int banco;
    const char* aba;
    const char* layout;        // 0 code entry, 1 block entry
    const char* codigo;        // code edit (CODIGO_BARRA_BOLETO)
    const char* blocos[4];     // block edits (LINHA_DIGITAVEL_BLOCO1..4)
    const char* vencimento;    // due-date edit (DATA_VENCIMENTO_BOLETO)
    const char* valor;         // value edit (VALOR)
    const char* limpaCodigo;   // clear buttons of the code and of the blocks
    const char* limpaBlocos;
    bool focoAlternativo;      // a refused block sends the focus to the code edit or block 1
    bool valorDocumento;       // the amount also goes to VALOR_DOCUMENTO
};
std::span<const TControlesTributo> ControlesTributo();
const TControlesTributo* ControlesTributoDoBanco(int banco);

}  // namespace modalidade
}  // namespace vorna
