/*
 * Runs one-off SQL statements and holds the small rules on values, controls and refusals that the
 * return order's units build on. A statement passes through Prepara, which binds the parameters,
 * and is then opened or executed; PrimeiroValor reduces an opened one to a single value.
 * VerificaClientePedido puts these together: each check reads one value, judges it with Numero or
 * VarToStr and leaves through Abort when it fails.
 */
#include "sales/returns/DevolucaoKit.h"

#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

namespace vorna {

namespace {

// Gives the query back closed, so the caller picks Open or ExecSQL. If a name is listed twice, the
// later value wins.
std::unique_ptr<TQuery> Prepara(const std::string& sql, const TParametrosSQL& parametros) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    for (const auto& [nome, valor] : parametros)
        if (TParam* p = q->Params().FindParam(nome)) p->SetAsVariant(valor);
    return q;
}

constexpr const char* kPedidoMesmoDia =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_VEN.PEDIDO\r\n"
    " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE\r\n"
    "   AND TRUNC(DATA_EMISSAO) = TRUNC(:DATA)\r\n"
    "   AND SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO";

constexpr const char* kUltimoBloqueio =
    "SELECT /* PRG #5123 */ H.TIPO FROM VORNA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\r\n"
    " WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE\r\n"
    "   AND H.DATA = (SELECT MAX(B.DATA) FROM VORNA_FIN.HISTORICO_BLOQUEIO_CLIENTE B\r\n"
    "                  WHERE B.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

constexpr const char* kClienteDoRepresentante =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_FIN.CLIENTE_REPRESENTANTE\r\n"
    " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE";

}  // namespace

std::unique_ptr<TQuery> AbreSQL(const std::string& sql, const TParametrosSQL& parametros) {
    auto q = Prepara(sql, parametros);
    q->Open();
    return q;
}

void ExecutaSQL(const std::string& sql, const TParametrosSQL& parametros) { Prepara(sql, parametros)->ExecSQL(); }

// The value is read out before the query that owns the field is destroyed on return.
Variant PrimeiroValor(const std::string& sql, const TParametrosSQL& parametros) {
    auto q = AbreSQL(sql, parametros);
    return q->Eof() ? Variant::Null() : q->Fields()[0]->AsVariant();
}

bool Vazio(const Variant& v) { return v.IsNull() || v.IsEmpty() || Trim(VarToStr(v)).empty(); }

// Only a failed conversion becomes 0; any other exception goes on to the caller.
double Numero(const Variant& v) {
    if (Vazio(v)) return 0;
    try {
        return v.AsDouble();
    } catch (const EConvertError&) {
        return 0;
    }
}

// A text that is no number counts as not set, since Numero makes it 0.
bool Definido(const Variant& v) { return !Vazio(v) && Numero(v) != 0; }

bool EmEdicao(const TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }

// Values are compared as text, so null and an empty text count as equal and neither replaces the
// other.
void Escreve(TDataSet& d, const char* campo, const Variant& valor) {
    TField* f = d.FieldByName(campo);
    if (VarToStr(f->AsVariant()) == VarToStr(valor)) return;
    if (!EmEdicao(d)) d.Edit();
    f->SetAsVariant(valor);
}

void Habilita(TControl* editor, TControl* botao, bool habilita) {
    editor->SetEnabled(habilita);
    editor->Color = habilita ? clWindow : clMenu;
    botao->SetEnabled(habilita);
}

void Reabre(TQuery& q, const char* parametro, const Variant& valor) {
    q.Close();
    q.ParamByName(parametro).SetAsVariant(valor);
    q.Open();
}

void Recusa(const std::string& texto, TMsgDlgType tipo) {
    MessageDlg(texto, tipo, {mbOK});
    Abort();
}

// With `mesmoDia` false the first query and its question are skipped altogether. Any answer but
// Yes aborts, closing the box included.
void VerificaClientePedido(const Variant& cliente, const Variant& representante, const Variant& pedido, bool mesmoDia) {
    if (mesmoDia &&
        Numero(PrimeiroValor(kPedidoMesmoDia, {{"CODIGO_CLIENTE", cliente},
                                               {"DATA", Variant::FromDate(RetornaDataHoraServidor())},
                                               {"SEQUENCIAL_PEDIDO", pedido}})) > 0 &&
        MessageDlg("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        Abort();
    // A client with no block entry gives null, which is not "B", and passes.
    if (VarToStr(PrimeiroValor(kUltimoBloqueio, {{"CODIGO_CLIENTE", cliente}})) == "B")
        Recusa("Não é possível realizar esta operação com um Cliente Bloqueado!", mtError);
    if (Numero(PrimeiroValor(kClienteDoRepresentante, {{"CODIGO_CLIENTE", cliente}, {"CODIGO_REPRESENTANTE", representante}})) == 0)
        Recusa("Esse Cliente não é desse Representante!", mtError);
}

}  // namespace vorna
