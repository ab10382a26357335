// The receivable title list: the titles with the columns their boleto prints read, the choices of
// the last boleto dialog (replayed for the further titles of a batch print) and the inconsistency
// list of titles whose boleto was not produced.
#pragma once
#include <string>

#include "frame/forms/C_EntryGrid2.h"
#include "platform/base/DateTime.h"

namespace vorna {

class TQuery;

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    VORNA_CLASS(TF_Titulo_Receber_Novo, TF_EntryGrid2)
public:
    explicit TF_Titulo_Receber_Novo(TComponent* owner = nullptr);

    // The list; its current row is the title the boleto forms work on. Columns: chave (the key),
    // CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO,
    // banco_correspondente, DATA_VENCIMENTO_ORIGINAL. It is also the base's MainTable.
    TQuery* Q_Titulo_Receber;

    // The last boleto dialog's choice: "V" view or "I" print, its Data Base, justification and
    // value option index.
    std::string ImprimeVisualiza;
    TDateTime ImpressaoBoletoDataBase = 0;
    std::string ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;

    // One row of the title's inconsistency list; database errors pass.
    void InsereInconsistencia(const std::string& Mensagem, double SequencialTitulo);
};

extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;

}  // namespace vorna
