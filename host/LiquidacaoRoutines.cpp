#include "host/LiquidacaoRoutines.h"

#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace vorna::host {

namespace {

void Executa(TDbConnection& c, const char* sql, const DbValue& chave) {
    auto st = c.Prepare(sql);
    st->Bind(1, chave);
    st->Step();
}

// A cheque goes with its links; a cheque receipt that no longer has any link (it was paid by this
// cheque alone) goes too, and the settlement upkeep reopens its title. Receipts of the cheque that
// other cheques still pay stay.
DbValue ExcluiChequePre(TRoutineCall& k) {
    TDbConnection& c = k.connection;
    const DbValue cheque = k.Arg(0);
    std::vector<DbValue> recebimentos;
    {
        auto st = c.Prepare("SELECT DISTINCT ID_RECEBIMENTO_TITULO_CHEQUE FROM VORNA_FIN.LINK_RECEBIMENTO_CHEQUE"
                            " WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE");
        st->Bind(1, cheque);
        while (st->Step()) {
            DbValue id;
            st->ReadColumn(0, id);
            recebimentos.push_back(id);
        }
    }
    Executa(c, "DELETE FROM VORNA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE", cheque);
    for (const DbValue& id : recebimentos)
        Executa(c,
                "DELETE FROM VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE = :ID"
                "   AND NOT EXISTS (SELECT 1 FROM VORNA_FIN.LINK_RECEBIMENTO_CHEQUE L WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = :ID)",
                id);
    Executa(c, "DELETE FROM VORNA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE", cheque);
    return DbValue{};
}

// The representative's name; null for 0 or a code of no representative.
DbValue DescricaoRepresentante(TRoutineCall& k) {
    auto st = k.connection.Prepare("SELECT RAZAO_SOCIAL FROM VORNA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO");
    st->Bind(1, k.Arg(0));
    DbValue nome;
    if (st->Step()) st->ReadColumn(0, nome);
    return nome;
}

}  // namespace

void RegisterLiquidacaoRoutines(TRoutineRegistry& r) {
    r.AddProcedure("VORNA_FIN.PKG_CHEQUE_PRE.EXCLUIR", {"P_SEQUENCIAL_CHEQUE_PRE"}, ExcluiChequePre);
    r.AddFunction("VORNA_FIN.DESCRICAO_REPRESENTANTE", {"P_CODIGO_REPRESENTANTE"}, DescricaoRepresentante);
}

}  // namespace vorna::host
