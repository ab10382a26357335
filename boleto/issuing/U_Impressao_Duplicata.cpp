/*
 * Gives the duplicata prints checked access to the host's screen and its amount-in-words
 * component, reruns a query on a new statement, and marks printed titles. The two access functions
 * raise instead of returning null, so a print can use the references without testing them. The
 * marking runs the updates first, then calls the caller's hand-over, and completes the unit of
 * work last.
 */
#include "boleto/issuing/U_Impressao_Duplicata.h"

#include <memory>

#include "frame/Extenso.h"
#include "host/api/HostNotaFaturada.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/Query.h"
#include "platform/db/WorkUnit.h"

namespace vorna {

TF_Nota_Faturada& FormularioNotaFaturada(TF_Nota_Faturada** formulario) {
    if (!formulario || !*formulario) throw Exception("Impressão das duplicatas: a tela de notas faturadas não foi informada.");
    return **formulario;
}

TExtenso& ExtensoNotaFaturada(TF_Nota_Faturada& formulario) {
    // A component of another class fails the cast and raises just as a missing one does.
    auto* extenso = dynamic_cast<TExtenso*>(formulario.Extenso1);
    if (!extenso) throw Exception("Impressão das duplicatas: a tela de notas faturadas não tem o valor por extenso (Extenso1).");
    return *extenso;
}

void ReabreConsulta(TQuery& consulta, const std::vector<std::string>& linhas) {
    consulta.Close();
    consulta.SQL.Clear();
    for (const std::string& linha : linhas) consulta.SQL.Add(linha);
    consulta.Open();
    consulta.First();
}

void MarcaDuplicatasEmitidas(const std::vector<Variant>& sequenciaisTituloReceber, const std::function<void()>& entrega) {
    // Without titles the paper is still handed over, but no unit of work is opened.
    if (sequenciaisTituloReceber.empty()) {
        entrega();
        return;
    }
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.Add("UPDATE vorna_fin.titulo_receber tr                                   ");
    q->SQL.Add("   SET tr.situacao_duplicata = 'I'                                   ");
    q->SQL.Add(" WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber   ");
    q->SQL.Add("   AND tr.situacao_duplicata = 'G'                                   ");
    TWorkUnit unidade(q->Database(), "DUPLICATAS_EMITIDAS");
    for (const Variant& titulo : sequenciaisTituloReceber) {
        q->ParamByName("p_sequencial_titulo_receber").SetValue(titulo);
        q->ExecSQL();
    }
    entrega();
    unidade.Complete();
}

}  // namespace vorna
