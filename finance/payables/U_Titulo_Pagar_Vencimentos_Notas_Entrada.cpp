/*
 * Lists the payable titles of one incoming invoice in a read-only grid, read afresh at each
 * showing. The caller sets pb_Sequencial_Nota_Entrada and then shows the form; FormShow reopens
 * the query, whose BeforeOpen handler binds the invoice and whose AfterOpen handler formats the
 * amounts.
 */
#include "finance/payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include <utility>

#include "finance/receivables/DetalheReceberKit.h"
#include "frame/forms/FormKit.h"
#include "platform/db/DataSource.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrids.h"

namespace vorna {

namespace {

// A title's due-date rows take precedence over its own invoice column: a title that points at
// invoice 5 but has a due-date row only for invoice 7 is listed for 7 and not for 5. EXISTS,
// unlike a join, keeps a title with several such rows on one line. The DECODE has no default, so
// another origin shows as null, and the left join keeps titles without a matching ESPECIE_TITULO
// row.
constexpr const char* kVencimentos =
    "SELECT /* PRG #7927 */\r\n"
    "       DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D', 'Outras Despesas',\r\n"
    "              'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento') ORIGEM,\r\n"
    "       T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,\r\n"
    "       T.VALOR,\r\n"
    "       VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, SYSDATE) VALOR_ABERTO,\r\n"
    "       VORNA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR T\r\n"
    "  LEFT JOIN VORNA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
    " WHERE (T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
    "        AND NOT EXISTS (SELECT 1 FROM VORNA_MAT.VENCIMENTOS_NOTA V\r\n"
    "                         WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))\r\n"
    "    OR EXISTS (SELECT 1 FROM VORNA_MAT.VENCIMENTOS_NOTA V\r\n"
    "                WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
    "                  AND V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\r\n"
    " ORDER BY T.DATA_EMISSAO, T.DATA_VENCIMENTO";

}  // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(TComponent* owner)
    : TF_Single_Form5(owner) {
    SetName("F_Titulo_Pagar_Vencimentos_Notas_Entrada");
    SetCaption("Vencimentos da Nota de Entrada");
    Q_VencimentosNotaEntrada = receber_detalhe::Consulta(this, "Q_VencimentosNotaEntrada", kVencimentos,
                                                         &DS_VencimentosNotaEntrada, "DS_VencimentosNotaEntrada");
    Q_VencimentosNotaEntrada->BeforeOpen = [this](TDataSet* d) { Q_VencimentosNotaEntradaBeforeOpen(d); };
    Q_VencimentosNotaEntrada->AfterOpen = [this](TDataSet* d) { Q_VencimentosNotaEntradaAfterOpen(d); };
    // Every column of the query, none editable, each wide enough to read.
    Width = 1000;
    DBGrid1 = CriaControle<TDBGrid>(this, "DBGrid1", this);
    // Only the first entry names std::pair: the list's element type is deduced from it, and the
    // braced entries after it must fit that type. The field name also serves as the column's
    // caption.
    for (const auto& [campo, largura] : {std::pair{"ORIGEM", 120}, {"SEQUENCIAL_TITULO_PAGAR", 150}, {"CODIGO_ESPECIE", 100},
                                         {"DESCRICAO", 120}, {"NUMERO_TITULO", 100}, {"DATA_EMISSAO", 90},
                                         {"DATA_VENCIMENTO", 110}, {"VALOR", 80}, {"VALOR_ABERTO", 90}, {"VALOR_LIQUIDADO", 110}})
        DBGrid1->AddColumn(campo, campo).Width = largura;
    DBGrid1->Align = TAlign::alClient;
    DBGrid1->SetDataSource(DS_VencimentosNotaEntrada);
    DBGrid1->SetReadOnly(true);
    DBGrid1->DBOptions = (DBGrid1->DBOptions & ~dgEditing) | dgRowSelect;
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(TObject*) {
    // Opening a query that is already open does nothing, so without the close a second showing
    // would keep the rows of the earlier invoice.
    Q_VencimentosNotaEntrada->Close();
    Q_VencimentosNotaEntrada->Open();
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaBeforeOpen(TDataSet*) {
    Q_VencimentosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsInteger(pb_Sequencial_Nota_Entrada);
}

// The fields are looked up in the opened data set. With this format 1234.5 is shown with a
// thousands separator and two decimals.
void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaAfterOpen(TDataSet* d) {
    receber_detalhe::Formata(d, {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"}, ",0.00");
}

}  // namespace vorna
