// The payables browser's titles, for the tests of the browser and of the screens it opens. Both
// clocks at 10/03/2025 09:00, user DEMO, session company 1. Companies 1 and 12 are permitted, 13
// is not. Titles of supplier 10, all of company 1 and collection place 1 but T5 (place 13): T1
// "100-1" open due 15/03, T2 "100-12" open due 01/03 with a remittance item without return, T3
// "100-3" settled 05/03 (due 20/02) by its payment of 800,00 that day (movement 1), T4 "100-4"
// settled 08/03 (due 20/03) by its payment of 500,00 that day (movement 2).
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "finance/payables/U_Titulo_Pagar.h"
#include "host/HostRoutines.h"
#include "platform/base/DateTime.h"
#include "platform/base/Variant.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrids.h"
#include "tests/finance/receivables/receber_fixture.h"

namespace vorna::test {

inline constexpr const char* kTitulosPagar[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (1, 'Construções Vorna Ltda'),"
    " (12, 'Vorna Filial Doze Ltda'), (13, 'Empresa Treze Ltda')",
    "insert into vorna.usuario_empresa values ('DEMO', 1), ('DEMO', 12)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_pagar) values (1, 'DEMO', 1)",
    "insert into vorna_fin.indice (codigo_indice, descricao, cifra) values (1, 'Real', 'R$')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DUP', 'Duplicata'),"
    " (2, 'TIT', 'Título')",
    "insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (1, 'DEMO')",
    "insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social) values (10, 'FORNECEDOR ALFA LTDA')",
    "insert into vorna_fin.parametros (codigo_empresa, altera_titulo_pagar) values (1, 0)",
    "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_fornecedor, sequencial_especie_titulo, codigo_indice, valor, valor_pago, data_emissao, data_vencimento,"
    " data_baixa, usuario_criacao, pedido_cheque) values"
    " (1, '100-1', 1, 1, 10, 1, 1, 1234.56, 0, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('15/03/2025', 'dd/mm/yyyy'),"
    "  null, 'DEMO', 0),"
    " (2, '100-12', 1, 1, 10, 1, 1, 300, 0, to_date('01/02/2025', 'dd/mm/yyyy'), to_date('01/03/2025', 'dd/mm/yyyy'),"
    "  null, 'DEMO', 0),"
    " (3, '100-3', 1, 1, 10, 1, 1, 800, 800, to_date('01/02/2025', 'dd/mm/yyyy'), to_date('20/02/2025', 'dd/mm/yyyy'),"
    "  to_date('05/03/2025', 'dd/mm/yyyy'), 'DEMO', 0),"
    " (4, '100-4', 1, 1, 10, 1, 1, 500, 500, to_date('01/02/2025', 'dd/mm/yyyy'), to_date('20/03/2025', 'dd/mm/yyyy'),"
    "  to_date('08/03/2025', 'dd/mm/yyyy'), 'DEMO', 0),"
    " (5, '100-5', 1, 13, 10, 1, 1, 50, 0, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('15/03/2025', 'dd/mm/yyyy'),"
    "  null, 'DEMO', 0)",
    "insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,"
    " sequencial_titulo_pagar, retorno) values (1, 1, 2, null)",
    "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
    " valor_liquido, data) values (3, 1, 800, 800, to_date('05/03/2025', 'dd/mm/yyyy')),"
    " (4, 2, 500, 500, to_date('08/03/2025', 'dd/mm/yyyy'))",
};

// A copy of a model of these titles, with both clocks, the session company 1 and every right.
class TitulosPagarDatabase : public ReceberDatabase {
protected:
    void PreparaTitulos(TDbConnection& modelo) {
        Prepara(modelo, EncodeDateTime(2025, 3, 10, 9, 0, 0), false);
        if (HasFatalFailure()) return;
        SetHostSessionCompany(Conn(), 1);
        host::SetUserRights(Conn(), false, false, false);
    }
};

// Marks the browser's titles of these numbers in its grid, in list order, leaving the last current.
inline void MarcaTitulos(TF_Titulo_Pagar& lista, std::initializer_list<const char*> numeros) {
    TBookmarkList& marcas = lista.DBGrid1->SelectedRows();
    marcas.Clear();
    for (const char* n : numeros) {
        ASSERT_TRUE(lista.Q_TituloPagar->Locate("NUMERO_TITULO", Variant(n))) << n;
        marcas.SetCurrentRowSelected(true);
    }
}

}  // namespace vorna::test
