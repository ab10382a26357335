/*
 * Lists the attachments of an incoming invoice together with those of the payable titles tied to
 * it, and opens the file whose name is clicked. The constructor builds the query, its data source
 * and a read-only grid, and AbreNota then runs the query for one invoice. The list carries names
 * and keys but not the bytes: a click takes TIPO and ID_ANEXO from the query's current row, TIPO
 * picks the table, and AbreAnexoGravado reads the file and hands it to the desktop.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/forms/FormKit.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {

// The invoice's own attachments, then those of the titles that point at an invoice without due-date
// rows (and are not paid through a livestock settlement), of the titles its due-date rows list, and
// of the titles paid through a livestock settlement of the invoice.
constexpr const char* kAnexosNota =
    "SELECT TIPO, ORIGEM, ID_ANEXO, DESCRICAO, NOME_ARQUIVO FROM (\r\n"
    "SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, N.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO, N.DESCRICAO, N.NOME_ARQUIVO, 1 FONTE\r\n"
    "  FROM VORNA_MAT.NOTA_ENTRADA_ANEXOS N\r\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
    "UNION ALL\r\n"
    "SELECT 'T' TIPO, 'Título' || ' - ' || T.NUMERO_TITULO, A.ID_TITULO_PAGAR_ANEXOS, A.DESCRICAO, A.NOME_ARQUIVO, 2\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR T\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
    "   AND NOT EXISTS (SELECT 1 FROM VORNA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\r\n"
    "   AND NOT EXISTS (SELECT 1 FROM VORNA_PEC.ACERTO_FORMA_PAGAMENTO AF\r\n"
    "                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\r\n"
    "UNION ALL\r\n"
    "SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.ID_TITULO_PAGAR_ANEXOS, A.DESCRICAO, A.NOME_ARQUIVO, 3\r\n"
    "  FROM VORNA_MAT.VENCIMENTOS_NOTA V\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
    "UNION ALL\r\n"
    "SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.ID_TITULO_PAGAR_ANEXOS, A.DESCRICAO, A.NOME_ARQUIVO, 4\r\n"
    "  FROM VORNA_PEC.ACERTO_NOTA_FISCAL ANF\r\n"
    "  JOIN VORNA_PEC.ACERTO AC ON AC.ID_ACERTO = ANF.ID_ACERTO\r\n"
    "  JOIN VORNA_PEC.ACERTO_FORMA_PAGAMENTO AF ON AF.ID_ACERTO = AC.ID_ACERTO\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = AF.SEQUENCIAL_TITULO_PAGAR\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
    ") ORDER BY FONTE, ID_ANEXO";

// Both file statements return NOME_ARQUIVO and ARQUIVO and take :ID as their one parameter, as
// AbreAnexoGravado requires, so the click can swap one for the other. An ID_ANEXO means nothing
// without its TIPO, since the two tables have keys of their own.
constexpr const char* kArquivoNota =
    "SELECT NOME_ARQUIVO, ARQUIVO FROM VORNA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID";
constexpr const char* kArquivoTitulo =
    "SELECT NOME_ARQUIVO, ARQUIVO FROM VORNA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID";

}  // namespace

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TComponent* owner)
    : TF_Single_Form(owner) {
    SetName("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
    SetCaption("Titulo Pagar Detalhe Anexos Nota Entrada");
    // Consulta also fills DS_NotaEntradaAnexos through the pointer it is given, so this must come
    // before the grid view is tied to that data source.
    Q_NotaEntradaAnexos =
        receber_detalhe::Consulta(this, "Q_NotaEntradaAnexos", kAnexosNota, &DS_NotaEntradaAnexos, "DS_NotaEntradaAnexos");
    cxGrid1 = CriaControle<TcxGrid>(this, "cxGrid1", this);
    cxGrid1->Align = TAlign::alClient;
    auto* view = CreateComponent<TcxGridDBTableView>(this, "cxGrid1DBTableView1");
    view->SetDataSource(DS_NotaEntradaAnexos);
    view->Editing = false;
    auto* level = CreateComponent<TcxGridLevel>(this, "cxGrid1Level1");
    level->SetGridView(view);
    cxGrid1->AddLevel(level);
    // Wide enough to read an origin ("Título - " and the title's number), a description and a file name.
    Width = 640;
    // The widths given below add up to 150 + 260 + 190 = 600, which leaves 40 of the form's 640
    // for borders and a scroll bar.
    auto coluna = [view](const char* nome, const char* campo, const char* titulo, int largura) {
        TcxGridColumn* c = view->CreateColumn(nome);
        c->FieldName = campo;
        c->Caption = titulo;
        c->Width = largura;
        return c;
    };
    cxGrid1DBTableView1ORIGEM = coluna("cxGrid1DBTableView1ORIGEM", "ORIGEM", "Origem", 150);
    cxGrid1DBTableView1DESCRICAO = coluna("cxGrid1DBTableView1DESCRICAO", "DESCRICAO", "Descrição", 260);
    cxGrid1DBTableView1NOME_ARQUIVO = coluna("cxGrid1DBTableView1NOME_ARQUIVO", "NOME_ARQUIVO", "Arquivo", 190);
    cxGrid1DBTableView1NOME_ARQUIVO->UseHyperLink().OnStartClick = [this](TObject* s) {
        cxGrid1DBTableView1NOME_ARQUIVOPropertiesStartClick(s);
    };
}

// The answer is taken from the list just reopened. A null key, or one no table knows, matches no
// row in any branch of the union and gives false.
bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreNota(const Variant& sequencialNotaEntrada) {
    receber_detalhe::Reabre(*Q_NotaEntradaAnexos, "SEQUENCIAL_NOTA_ENTRADA", sequencialNotaEntrada);
    return !Q_NotaEntradaAnexos->IsEmpty();
}

// The grid and this method share the query's current row, so the file opened is that of the row
// the list stands on. Example: TIPO "T" with ID_ANEXO 31 runs kArquivoTitulo with :ID = 31, while
// "N" with 31 reads the invoice's table.
void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGrid1DBTableView1NOME_ARQUIVOPropertiesStartClick(TObject*) {
    TQuery& q = *Q_NotaEntradaAnexos;
    // Without a current row there is no TIPO or key to read.
    if (q.IsEmpty()) return;
    AbreAnexoGravado(q.FieldByName("TIPO")->AsString() == "N" ? kArquivoNota : kArquivoTitulo,
                     q.FieldByName("ID_ANEXO")->AsVariant());
}

}  // namespace vorna
