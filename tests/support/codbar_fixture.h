// The bar-code type "Boleto FEBRABAN" of Itaú (341, the bank's default type) as the demo data
// holds it (host/demo/codbar_febraban.txt, the layout the demo types in through the bank register),
// and a writer that puts a layout's type and fields straight into a database, keys from the
// schema's sequences, for tests that start from a registered type.
#pragma once
#include <string>

#include "host/demo/LayoutCodBar.h"
#include "host/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace vorna::test {

inline TLayoutCodBar BoletoFebraban() { return LeLayoutCodBar(HostDemoFolder() + "/codbar_febraban.txt"); }

inline long long ProximoValor(TDbConnection& c, const std::string& sequencia) {
    auto st = c.Prepare("select " + sequencia + ".NEXTVAL from dual");
    st->Step();
    DbValue v;
    st->ReadColumn(0, v);
    return v.AsInt64();
}

// The layout's type for its own bank (or `banco` when given) with all its fields; the type's id.
inline long long InsereTipoCodBar(TDbConnection& c, const TLayoutCodBar& layout, int banco = 0) {
    const long long id = ProximoValor(c, "VORNA_FIN.SQ_TIPO_CODBAR");
    const int codigoBanco = banco ? banco : layout.banco;
    auto tipo = c.Prepare(
        "insert into VORNA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) values (:1, :2, :3, :4)");
    tipo->Bind(1, DbValue::FromInt(id));
    tipo->Bind(2, DbValue::FromInt(codigoBanco));
    tipo->Bind(3, DbValue::FromText(layout.descricao));
    tipo->Bind(4, DbValue::FromInt(layout.padrao ? 1 : 0));
    tipo->Step();
    for (const TCampoLayoutCodBar& campo : layout.campos) {
        auto st = c.Prepare(
            "insert into VORNA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, DESCRICAO, NOME_CAMPO, "
            "POSICAO, TAMANHO, TIPO) values (VORNA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :1, :2, :3, :4, :5, :6, :7)");
        st->Bind(1, DbValue::FromInt(id));
        st->Bind(2, DbValue::FromInt(campo.ordem));
        st->Bind(3, DbValue::FromText(campo.descricao));
        st->Bind(4, DbValue::FromText(campo.campo));
        st->Bind(5, DbValue::FromInt(campo.posicao));
        st->Bind(6, DbValue::FromInt(campo.tamanho));
        st->Bind(7, DbValue::FromInt(campo.tipo));
        st->Step();
    }
    return id;
}

}  // namespace vorna::test
