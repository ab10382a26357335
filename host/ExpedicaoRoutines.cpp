#include "host/ExpedicaoRoutines.h"

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace vorna::host {

namespace {

using State = std::shared_ptr<TExpedicaoState>;

// Indexed by TExpedicaoState::Side, so the order must follow the enum's values.
const char* const kLinks[] = {"", "@MASTER"};

// Records the call, then raises the error a test set for its argument.
void Record(TExpedicaoState& s, const std::string& routine, const DbValue* argument) {
    // Routines without a parameter return here, before failOn is looked at, so a test cannot make
    // them fail.
    if (!argument) {
        s.calls.push_back(routine);
        return;
    }
    const std::string text = argument->AsText();
    s.calls.push_back(routine + "(" + text + ")");
    // The match is on the argument's text alone: an entry for "7101" fails whichever of these
    // routines is called with 7101, on either side.
    auto failure = s.failOn.find(text);
    if (failure != s.failOn.end()) throw EDatabaseError(failure->second);
}

// The item's shipped quantity and weight are the sums of its boxes' (0 without boxes).
void AtualizaItemPedido(TDbConnection& c, const std::string& link, const DbValue& item) {
    const std::string boxes = "(select nvl(sum(l.%s), 0) from vorna_ven.item_pedido_lote" + link +
                              " l where l.sequencial_item_pedido = :ITEM)";
    auto sum = [&](const char* column) { return StringReplace(boxes, "%s", column); };
    auto st = c.Prepare("update vorna_ven.item_pedido" + link + " set quantidade_expedido = " + sum("quantidade") +
                        ", quantidade_peso = " + sum("peso") + " where sequencial_item_pedido = :ITEM");
    // :ITEM stands three times in the statement but is one parameter, bound once.
    st->Bind(1, item);
    st->Step();
}

}  // namespace

std::shared_ptr<TExpedicaoState> RegisterExpedicaoRoutines(TRoutineRegistry& r) {
    State state = std::make_shared<TExpedicaoState>();
    for (int side : {TExpedicaoState::Local, TExpedicaoState::Master}) {
        const std::string link = kLinks[side];
        const std::string item = "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO" + link;
        r.AddProcedure(item, {"P_SEQUENCIAL_ITEM_PEDIDO"}, [state, item, link](TRoutineCall& k) {
            Record(*state, item, &k.Arg(0));
            AtualizaItemPedido(k.connection, link, k.Arg(0));
            return DbValue{};
        });
        const std::string consist = "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO" + link;
        r.AddProcedure(consist, {"P_ID_ITEM_PEDIDO_LOTE"}, [state, consist](TRoutineCall& k) {
            Record(*state, consist, &k.Arg(0));
            return DbValue{};
        });
        for (bool on : {true, false}) {
            const std::string mode = std::string(on ? "VORNA.PKG_RPL.ENABLE" : "VORNA.PKG_RPL.DISABLE") + "_REPLICATION_MODE" + link;
            r.AddProcedure(mode, {}, [state, mode, side, on](TRoutineCall&) {
                Record(*state, mode, nullptr);
                state->replication[side] = on;
                return DbValue{};
            });
        }
        const std::string virtual_ = "VORNA_MAT.COMPOSICAO_VIRTUAL" + link;
        r.AddFunction(virtual_, {"P_CODIGO_MATERIAL"}, [state, virtual_, side](TRoutineCall& k) {
            Record(*state, virtual_, &k.Arg(0));
            // The null test comes first, so a NULL material answers 0 without being converted to a
            // number.
            const bool marked = !k.Arg(0).IsNull() && state->virtualMaterials[side].count(k.Arg(0).AsInt64()) > 0;
            return DbValue::FromInt(marked ? 1 : 0);
        });
    }
    return state;
}

}  // namespace vorna::host
