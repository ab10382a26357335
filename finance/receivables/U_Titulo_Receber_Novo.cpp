#include "finance/receivables/U_Titulo_Receber_Novo.h"

#include <memory>
#include <string>

#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

namespace vorna {

TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;

namespace {

constexpr const char* kTitulos =
    "SELECT t.SEQUENCIAL_TITULO_RECEBER chave, t.CODIGO_EMPRESA, t.CODIGO_EMPRESA_LOCAL, t.CODIGO_CLIENTE,\r\n"
    "       t.SEQUENCIAL_ESPECIE_TITULO, t.BANCO_CORRESPONDENTE banco_correspondente, t.DATA_VENCIMENTO_ORIGINAL\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER t\r\n"
    " ORDER BY t.SEQUENCIAL_TITULO_RECEBER";

constexpr const char* kInsereInconsistencia =
    "INSERT INTO VORNA_FIN.TITULO_RECEB_INCONSISTENCIA\r\n"
    "  (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM)\r\n"
    "VALUES (VORNA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :MENSAGEM)";

}  // namespace

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(TComponent* owner) : TF_EntryGrid2(owner) {
    SetName("F_Titulo_Receber_Novo");
    SetCaption("Títulos a Receber");
    Q_Titulo_Receber = CreateComponent<TQuery>(this, "Q_Titulo_Receber");
    Q_Titulo_Receber->SetDatabaseName("Data_Base");
    Q_Titulo_Receber->SQL.SetText(kTitulos);
    MainTable = Q_Titulo_Receber;
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::InsereInconsistencia(const std::string& Mensagem, double SequencialTitulo) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(kInsereInconsistencia);
    q->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    q->ParamByName("MENSAGEM").SetAsString(Mensagem);
    q->ExecSQL();
}

}  // namespace vorna
