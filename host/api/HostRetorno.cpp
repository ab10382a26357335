// The host's return screen with its queries. The result query selects one dummy row from DUAL
// that fixes the columns; its persistent fields keep the widths of the select's text literals, so
// a longer text is cut, and its number fields take the text of a number.
#include "host/api/HostRetorno.h"

#include <memory>

#include "host/api/HostComponentes.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"

namespace vorna {

// Builds the return form in code, with no form resource. One column table drives both the select
// and the persistent fields, so the two agree in names, order and text widths; the grid has its
// own shorter list and finds its columns by field name. The constructor wires the result query to
// its update object, then to the data source and the grid. With the result query on a row,
// AbreOcorrencias passes that row's bank and five codes to the occurrence query and reopens it.
TF_Processar_Retorno* F_Processar_Retorno = nullptr;

using K = TTipoColunaRetorno;
// A width serves twice, as the length of the select's blank literal and as the Size of the field,
// so it is changed only here. A new column also needs kColunasRetorno raised: too many entries do
// not compile, while too few leave a last entry with a null name.
const std::array<TColunaRetorno, kColunasRetorno> kColunaRetorno{{
    {"ID", K::Numero, 0},
    {"SITUACAO", K::Texto, 26},
    {"CGC", K::Texto, 26},
    {"FORNECEDOR", K::Texto, 26},
    {"BANCO", K::Numero, 0},
    {"AGENCIA", K::Texto, 26},
    {"DIGITO_AGENCIA", K::Texto, 26},
    {"CONTA_CORRENTE", K::Numero, 0},
    {"DIGITO_CONTA_CORRENTE", K::Texto, 26},
    {"CAMPO_TOTAL", K::Texto, 51},
    {"NUMERO_PAGAMENTO", K::Texto, 26},
    {"VALOR_DOCUMENTO", K::Numero, 0},
    {"VALOR_PAGAMENTO", K::Numero, 0},
    {"TIPO_DOCUMENTO", K::Numero, 0},
    {"FORMA_PAGAMENTO", K::Numero, 0},
    {"DATA_VENCIMENTO", K::Data, 0},
    {"DATA_PAGAMENTO", K::Data, 0},
    {"IR1", K::Texto, 26},
    {"IR2", K::Texto, 26},
    {"IR3", K::Texto, 26},
    {"IR4", K::Texto, 26},
    {"IR5", K::Texto, 26},
    {"NUMERO_TITULO", K::Texto, 26},
    {"TIPO", K::Texto, 1},
    {"CODIGO_BANCO", K::Numero, 0},
    {"ID_TITULO_PAGAR_MODALIDADE", K::Numero, 0},
    {"PROCESSAR", K::Numero, 0},
    {"AGENDAMENTO", K::Numero, 0},
}};

namespace {

// The select of the dummy row, one literal per column in the order of the column table.
std::string SelectRetorno() {
    std::string sql = "select /*PRG# 3756*/ ";
    bool primeira = true;
    for (const TColunaRetorno& c : kColunaRetorno) {
        if (!primeira) sql += ",\r\n       ";
        primeira = false;
        if (c.tipo == K::Texto) sql += "'" + std::string(c.largura, ' ') + "'";
        else if (c.tipo == K::Data) sql += "trunc(sysdate)";
        else sql += "0";
        sql += std::string(" ") + c.nome;
    }
    return sql + "\r\n  from dual";
}

// A text column as the host's engine keeps it: at most Size characters.
class TCampoTextoRetorno : public TStringField {
public:
    using TStringField::TStringField;
    // The byte count is tested first because it is cheap and never below the character count; only
    // then does Length decide. With Size 26, a plain text of 30 characters keeps its first 26,
    // while 26 characters that take 28 bytes stay whole. A Size of 0 means no cut, and values that
    // are not text pass through.
    DbValue Normalize(DbValue v) const override {
        v = TStringField::Normalize(std::move(v));
        if (v.kind == DbValue::Text && Size > 0 && static_cast<int>(v.s.size()) > Size && Length(v.s) > Size)
            v.s = Copy(v.s, 1, Size);
        return v;
    }
};

// The new field belongs to the owner, so the caller does not delete it, but must attach it to a
// dataset. IR1 becomes the component Q_RetornoIR1.
TField* NovoCampo(TComponent* owner, const TColunaRetorno& c) {
    TField* f;
    if (c.tipo == K::Texto) {
        f = new TCampoTextoRetorno(owner);
        f->Size = c.largura;
    } else if (c.tipo == K::Data) {
        f = new TDateTimeField(owner);
    } else {
        f = new TFloatField(owner);
    }
    f->SetName(std::string("Q_Retorno") + c.nome);
    f->SetFieldName(c.nome);
    return f;
}

struct TColunaGrade {
    const char* campo;
    const char* titulo;
};
// The order is the screen's, not the select's: NUMERO_TITULO moves up to third place. TIPO,
// CODIGO_BANCO, ID_TITULO_PAGAR_MODALIDADE, PROCESSAR and AGENDAMENTO are fields of the query
// without a grid column.
constexpr TColunaGrade kGrade[] = {
    {"ID", ""}, {"SITUACAO", "Situação"}, {"NUMERO_TITULO", "Chave Título"}, {"CGC", "CPF/CNPJ"},
    {"FORNECEDOR", "Nome Fornecedor"}, {"BANCO", "Banco"}, {"AGENCIA", "Agência"}, {"DIGITO_AGENCIA", "Dígito"},
    {"CONTA_CORRENTE", "Conta Corrente"}, {"DIGITO_CONTA_CORRENTE", "Dígito"}, {"CAMPO_TOTAL", "Campo Total"},
    {"NUMERO_PAGAMENTO", "Nr. Pagamento"}, {"VALOR_DOCUMENTO", "Valor Documento"},
    {"VALOR_PAGAMENTO", "Valor Pagamento"}, {"TIPO_DOCUMENTO", "Tipo Documento"},
    {"FORMA_PAGAMENTO", "Forma Pagamento"}, {"DATA_VENCIMENTO", "Data Vencimento"},
    {"DATA_PAGAMENTO", "Data Pagamento"}, {"IR1", "IR1"}, {"IR2", "IR2"}, {"IR3", "IR3"}, {"IR4", "IR4"},
    {"IR5", "IR5"},
};

}  // namespace

// One branch per code, joined by union all, so a code present in two of the five gives its
// description twice. A null code equals nothing in SQL and adds no row. Without an order by, the
// row order is not guaranteed.
const char* const kSqlOcorrencias =
    "select o.digito_bancario, o.descricao from vorna_fin.ocorrencia_retorno o\r\n"
    " where o.codigo_banco = :codigo_banco and o.digito_bancario = :ir1\r\n"
    "union all\r\n"
    "select o.digito_bancario, o.descricao from vorna_fin.ocorrencia_retorno o\r\n"
    " where o.codigo_banco = :codigo_banco and o.digito_bancario = :ir2\r\n"
    "union all\r\n"
    "select o.digito_bancario, o.descricao from vorna_fin.ocorrencia_retorno o\r\n"
    " where o.codigo_banco = :codigo_banco and o.digito_bancario = :ir3\r\n"
    "union all\r\n"
    "select o.digito_bancario, o.descricao from vorna_fin.ocorrencia_retorno o\r\n"
    " where o.codigo_banco = :codigo_banco and o.digito_bancario = :ir4\r\n"
    "union all\r\n"
    "select o.digito_bancario, o.descricao from vorna_fin.ocorrencia_retorno o\r\n"
    " where o.codigo_banco = :codigo_banco and o.digito_bancario = :ir5";

// The alias keeps the column's name, which the trim expression would otherwise replace.
const char* const kSqlBanco =
    "select trim(retorno_pagamento_eletronico) retorno_pagamento_eletronico\r\n"
    "  from vorna_fin.banco\r\n"
    " where codigo_banco = :codigo_banco";

// Holds the text that kSqlRetorno points into, so it must stay defined before it and unchanged.
// Both are filled during static initialisation; static initialisers in other source files cannot
// count on them.
static const std::string gSqlRetorno = SelectRetorno();
const char* const kSqlRetorno = gSqlRetorno.c_str();

TF_Processar_Retorno::TF_Processar_Retorno(TComponent* owner) : TForm(owner) {
    SetName("F_Processar_Retorno");
    SetCaption("Processar Arquivo Retorno");
    edtBanco = new TEdit(this);
    edtBanco->SetName("edtBanco");
    Edit2 = new TEdit(this);
    Edit2->SetName("Edit2");
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->Filter = "ret|*.ret|txt|*.txt|dat|*.dat";
    Label8 = new TLabel(this);
    Label8->SetName("Label8");
    Label8->SetCaption("Confirmação de Agendamento");
    b_processa = new TSpeedButton(this);
    b_processa->SetName("b_processa");
    b_processa->SetCaption("&Processa Retorno");
    b_processa->SetEnabled(false);
    Q_LocalizaPagamento = NovaQuery(this, "Q_LocalizaPagamento",
                                    "select i.sequencial_item_pagamento \r\n"
                                    " from vorna_fin.item_pagamento_eletronico i\r\n"
                                    "where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade");
    Q_Banco = NovaQuery(this, "Q_Banco", kSqlBanco);
    Q_Ocorrencias = NovaQuery(this, "Q_Ocorrencias", kSqlOcorrencias);
    Q_Retorno = NovaQuery(this, "Q_Retorno", kSqlRetorno);
    // The fields are attached before the query is ever opened, so that it uses these, with their
    // cut and types, rather than creating its own.
    for (const TColunaRetorno& c : kColunaRetorno) NovoCampo(this, c)->SetDataSet(Q_Retorno);
    Upd_Retorno = new TUpdateSQL(this);
    Upd_Retorno->SetName("Upd_Retorno");
    // The rows come from DUAL, with no table behind them, so changes stay in the query's cache.
    // Upd_Retorno receives no statements here.
    Q_Retorno->SetCachedUpdates(true);
    Q_Retorno->SetUpdateObject(Upd_Retorno);
    DS_Retorno = new TDataSource(this);
    DS_Retorno->SetName("DS_Retorno");
    DS_Retorno->SetDataSet(Q_Retorno);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName("DBGrid1");
    DBGrid1->SetDataSource(DS_Retorno);
    // Clears only the editing bit and leaves the grid's other options as they were.
    DBGrid1->DBOptions &= ~dgEditing;
    for (const TColunaGrade& c : kGrade) {
        TColumn& col = DBGrid1->AddColumn(c.campo, c.titulo);
        col.ReadOnly = true;
    }
}

// Frees the owned components while this class's part of the form still exists, before the base
// destructor runs.
TF_Processar_Retorno::~TF_Processar_Retorno() { DestroyComponents(); }

// Needs Q_Retorno open on the wanted row, and must be called again after moving to another row.
// Closing first makes the reopened query run with the new values.
void TF_Processar_Retorno::AbreOcorrencias() {
    Q_Ocorrencias->Close();
    // The bank comes from CODIGO_BANCO, not from the BANCO column shown in the grid.
    Q_Ocorrencias->ParamByName("codigo_banco").SetValue(Q_Retorno->FieldByName("CODIGO_BANCO")->AsVariant());
    // Each name is both the column and the parameter; the statement writes the parameters in lower
    // case, so the lookup relies on ignoring case.
    for (const char* ir : {"IR1", "IR2", "IR3", "IR4", "IR5"})
        Q_Ocorrencias->ParamByName(ir).SetValue(Q_Retorno->FieldByName(ir)->AsVariant());
    Q_Ocorrencias->Open();
}

}  // namespace vorna
