// The master database behind the link MASTER as the host keeps it: the master set beside the local
// tables, the link's box sequence, and the stand-in routines on both sides as the shipped-box
// transfer's statements use them. The rows on both sides are compared after each statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/ExpedicaoRoutines.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"

namespace vorna::test {
namespace {

using Calls = std::vector<std::string>;

const char* const kEnable = "VORNA.PKG_RPL.ENABLE_REPLICATION_MODE";
const char* const kEnableMaster = "VORNA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER";
const char* const kDisable = "VORNA.PKG_RPL.DISABLE_REPLICATION_MODE";
const char* const kDisableMaster = "VORNA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER";

// A local box copied into the master database and deleted here, between the replication switches
// of both sides, which the handler switches off again when anything fails.
const char* const kMoveToMaster =
    "BEGIN\n"
    "  BEGIN\n"
    "    VORNA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
    "    VORNA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;\n"
    "    INSERT INTO VORNA_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO,\n"
    "           NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE,\n"
    "           DATA_MOVIMENTACAO, PESO_EMBALAGEM, DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO, DISTRIBUIDO,\n"
    "           ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO, ID_LOTE_VALIDADE, USUARIO_CRIACAO,\n"
    "           ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO)\n"
    "    SELECT VORNA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER, :SEQ_ITEM_PEDIDO_DESTINO, ID_LOTE, PESO, NUMERO_CAIXA,\n"
    "           DATA_PRODUCAO, SEQUENCIAL_PRODUTO, NULL, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM, NULL, NULL,\n"
    "           DISTRIBUIDO, NULL, NULL, 1, ID_LOTE_VALIDADE, USER, ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO\n"
    "      FROM VORNA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n"
    "    DELETE VORNA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n"
    "    VORNA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
    "    VORNA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
    "  EXCEPTION\n"
    "    WHEN OTHERS THEN\n"
    "      VORNA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
    "      VORNA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
    "      RAISE;\n"
    "  END;\n"
    "END;";

// Box 9001 as the local table holds it, and its copy as master box 50001 on master item 7101.
const char* const kBox9001 = "9001|7001|31|12.345|4400123|10/03/2025|1|5|2|11/03/2025|0.25|12/03/2025|41|1|42|6|0|43|BIA|44|3";
// Compared with kBox9001, the key comes from the master's sequence and the item is the target. The
// account, return date, reception item, exit item and cancelled account are empty, the released
// flag is 1 and the user is the one connected. The remaining columns are copied unchanged.
const char* const kCopy50001 = "50001|7101|31|12.345|4400123|10/03/2025|1||2|11/03/2025|0.25|||1|||1|43|ANA|44|3";

class MasterLink : public ::testing::Test {
protected:
    void SetUp() override {
        db = OpenHostDatabase(":memory:");
        // This name is what USER yields in the copied box, which is how ANA takes the place of
        // BIA.
        db.connection->SetUserName("ANA", 7);
        // Orders 500 (here) and 600 (master); item 7101 exists on both sides, each with its own boxes.
        Exec("insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, situacao) values (500, 50, 10, 'A')");
        Exec("insert into vorna_ven.pedido@master (sequencial_pedido, numero_pedido, codigo_cliente, situacao) values (600, 60, 10, 'A')");
        Exec("insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (7001, 500, 1)");
        Exec("insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (7101, 500, 1)");
        Exec("insert into vorna_ven.item_pedido@master (sequencial_item_pedido, sequencial_pedido, sequencial_produto) "
             "values (7101, 600, 1)");
        Exec("insert into vorna_ven.item_pedido@master (sequencial_item_pedido, sequencial_pedido, sequencial_produto) "
             "values (7102, 600, 2)");
        // Without a column list the values follow the table's own column order, the same order in
        // which Box reads them back for kBox9001.
        Exec("insert into vorna_ven.item_pedido_lote values (9001, 7001, 31, 12.345, 4400123, to_date('10/03/2025', 'dd/mm/yyyy'), "
             "1, 5, 2, to_date('11/03/2025', 'dd/mm/yyyy'), 0.25, to_date('12/03/2025', 'dd/mm/yyyy'), 41, 1, 42, 6, 0, 43, "
             "'BIA', 44, 3)");
        Exec("insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, peso, quantidade) "
             "values (9002, 7101, 8, 1)");
        Exec("insert into vorna_ven.item_pedido_lote@master (id_item_pedido_lote, sequencial_item_pedido, peso, quantidade) "
             "values (40001, 7101, 10.5, 2)");
        Exec("insert into vorna_ven.item_pedido_lote@master (id_item_pedido_lote, sequencial_item_pedido, peso, quantidade) "
             "values (40002, 7101, 4.25, 3)");
    }
    TDbConnection& Conn() { return *db.connection; }
    host::TExpedicaoState& Packages() { return *db.packages.expedicao; }
    void Exec(const std::string& sql) { Conn().Execute(sql); }
    // The statement run with its parameters bound by position.
    void Run(const std::string& sql, const std::vector<DbValue>& params = {}) {
        // A failing statement raises an exception from here or from the steps below; nothing is
        // caught, so the caller decides whether to wrap it in Error.
        auto st = Conn().Prepare(sql);
        // Parameters are numbered from 1, the vector from 0.
        for (size_t i = 0; i < params.size(); ++i) st->Bind(static_cast<int>(i) + 1, params[i]);
        // Stepping to the end matters for queries too: a function in the select list is called
        // only as its row is produced.
        while (st->Step()) {
        }
    }
    // The block names three parameters but has two slots: a repeated name shares the slot of its
    // first appearance. The target item comes first in the text, the box second, hence the order
    // here.
    void MoveToMaster(int box, int target) { Run(kMoveToMaster, {DbValue::FromInt(target), DbValue::FromInt(box)}); }
    // Returns the message of a database error, or a marker text when none was raised, so a missing
    // error shows up as a readable mismatch. Exceptions of other types pass through and fail the
    // test.
    std::string Error(const std::function<void()>& run) {
        try {
            run();
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return "<no error>";
    }
    // Every column of every row, "|" between columns and ";" between rows; dates as dd/mm/yyyy.
    std::string Rows(const std::string& sql) {
        auto st = Conn().Prepare(sql);
        std::string out;
        while (st->Step()) {
            if (!out.empty()) out += ";";
            for (int i = 0; i < st->ColumnCount(); ++i) {
                DbValue v;
                st->ReadColumn(i, v);
                if (i > 0) out += "|";
                // A null adds nothing between its bars, so the empty fields in kCopy50001 are
                // columns that must be null.
                if (!v.IsNull()) out += st->ColumnIsDate(i) ? FormatDateTime("dd/mm/yyyy", v.AsDouble()) : v.AsText();
            }
        }
        return out;
    }
    // The link text goes directly behind the table name: "" reads the local table and "@master"
    // the master's.
    std::string Box(const char* link, int id) {
        return Rows(std::string("select * from vorna_ven.item_pedido_lote") + link + " where id_item_pedido_lote = " +
                    std::to_string(id));
    }
    std::string Boxes(const char* link) {
        return Rows(std::string("select id_item_pedido_lote from vorna_ven.item_pedido_lote") + link +
                    " order by id_item_pedido_lote");
    }
    THostDatabase db;
};

TEST_F(MasterLink, TheMasterSetHasTheLocalTablesColumnsAndKeys) {
    const char* tables[] = {"VORNA_VEN__PEDIDO",  "VORNA_FIN__CLIENTE",    "VORNA_VEN__ITEM_PEDIDO",
                            "VORNA_VEN__ITEM_PEDIDO_LOTE", "VORNA_VEN__PRODUTO", "VORNA_VEN__COMPOSICAO",
                            "VORNA_VEN__GRUPO_PRODUTO",    "VORNA_PCP__LOTE_ENTRADA", "VORNA_PCP__ITEM_TABELA_PCP"};
    // Describes a table's columns in their order: name, type, key position and null rule. The
    // quotes around notnull are needed because SQLite also knows it as an operator.
    auto columns = [&](const std::string& table) {
        return Rows("select upper(name), upper(type), pk, \"notnull\" from pragma_table_info('" + table + "')");
    };
    for (const char* t : tables) {
        const std::string local = columns(t);
        // A table that does not exist gives no rows instead of an error, so without this check two
        // missing tables would compare as equal.
        EXPECT_FALSE(local.empty()) << t;
        EXPECT_EQ(columns(std::string("MASTER__") + t), local) << t;
    }
    // The link's tables are the master's own: nothing of the other side shows.
    EXPECT_EQ(Boxes(""), "9001;9002");
    EXPECT_EQ(Boxes("@master"), "40001;40002");
}

TEST_F(MasterLink, EachSideHasItsOwnBoxSequence) {
    struct Case { const char* select; const char* want; };
    // The order of the cases is part of the test. Both sequences are advanced before either
    // current value is asked for, so a value shared between the sides would show in the last two.
    const Case cases[] = {
        {"select vorna_ven.sq_item_pedido_lote.nextval@master from dual", "50001"},
        {"select vorna_ven.sq_item_pedido_lote.nextval from dual", "1001"},
        {"select vorna_ven.sq_item_pedido_lote.currval@master from dual", "50001"},
        {"select vorna_ven.sq_item_pedido_lote.currval from dual", "1001"},
    };
    for (const Case& c : cases) EXPECT_EQ(Rows(c.select), c.want) << c.select;
}

TEST_F(MasterLink, ABoxCopiedToTheMasterBetweenTheSwitchesGoesBackWithARollback) {
    // Opened before the move so that the insert on one side and the delete on the other can be
    // taken back together.
    Conn().StartTransaction();
    MoveToMaster(9001, 7101);
    EXPECT_EQ(Box("@master", 50001), kCopy50001);
    EXPECT_EQ(Boxes(""), "9002");
    EXPECT_EQ(Boxes("@master"), "40001;40002;50001");
    EXPECT_FALSE(Packages().replication[host::TExpedicaoState::Local]);
    EXPECT_FALSE(Packages().replication[host::TExpedicaoState::Master]);
    // Both switches go on before the first row is touched and off after the last one, the local
    // side first each time. Four calls also show that the exception handler did not run.
    EXPECT_EQ(Packages().calls, (Calls{kEnable, kEnableMaster, kDisable, kDisableMaster}));
    Conn().Rollback();
    // The deleted box returns with all its columns, not just its key.
    EXPECT_EQ(Box("", 9001), kBox9001);
    EXPECT_EQ(Boxes(""), "9001;9002");
    EXPECT_EQ(Boxes("@master"), "40001;40002");
}

TEST_F(MasterLink, AFailedCopyReachesTheCallerWithBothSwitchesOffAndNothingChanged) {
    // 50001 is the first key the master's sequence hands out, so this row makes the copy collide.
    // It sits on item 7102, not on the target 7101, so it can be told from a copied box.
    Exec("insert into vorna_ven.item_pedido_lote@master (id_item_pedido_lote, sequencial_item_pedido) values (50001, 7102)");
    const std::string message = Error([&] { MoveToMaster(9001, 7101); });
    EXPECT_NE(message.find("ORA-00001"), std::string::npos) << message;
    EXPECT_FALSE(Packages().replication[host::TExpedicaoState::Local]);
    EXPECT_FALSE(Packages().replication[host::TExpedicaoState::Master]);
    // The list equals that of a successful move, but here the two switch-off calls come from the
    // handler: the insert failed before the block reached its own.
    EXPECT_EQ(Packages().calls, (Calls{kEnable, kEnableMaster, kDisable, kDisableMaster}));
    // The delete comes after the insert in the block, so the local box was never touched. No
    // transaction is open here to restore it.
    EXPECT_EQ(Box("", 9001), kBox9001);
    EXPECT_EQ(Boxes(""), "9001;9002");
    EXPECT_EQ(Boxes("@master"), "40001;40002;50001");
    // The row that was there first keeps its empty columns; nothing of box 9001 was written into
    // it.
    EXPECT_EQ(Box("@master", 50001), "50001|7102|||||||||||||||||||");
}

TEST_F(MasterLink, TheMastersItemIsUpdatedFromItsMasterBoxesThroughTheLocalKeyList) {
    // The key list is local and split by chave: the loop takes list 2, and item 7001 in list 1 has
    // to stay out of it.
    Exec("insert into vorna.clausula_in (chave, numero) values (2, 7101)");
    Exec("insert into vorna.clausula_in (chave, numero) values (2, 7102)");
    Exec("insert into vorna.clausula_in (chave, numero) values (1, 7001)");
    Run("BEGIN\n"
        "  FOR r IN (SELECT i.SEQUENCIAL_ITEM_PEDIDO FROM VORNA_VEN.ITEM_PEDIDO@MASTER i, VORNA.CLAUSULA_IN c\n"
        "             WHERE c.CHAVE = 2 AND i.SEQUENCIAL_ITEM_PEDIDO = c.NUMERO ORDER BY 1) LOOP\n"
        "    VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(r.SEQUENCIAL_ITEM_PEDIDO);\n"
        "  END LOOP;\n"
        "END;");
    const char* items = "select sequencial_item_pedido, quantidade_expedido, quantidade_peso from vorna_ven.item_pedido";
    // Item 7101 adds up master boxes 40001 and 40002: 2 + 3 = 5 pieces and 10.5 + 4.25 = 14.75 of
    // weight. Item 7102 has no boxes and gets zeros, not nulls.
    EXPECT_EQ(Rows(std::string(items) + "@master order by 1"), "7101|5|14.75;7102|0|0");
    // Item 7101 exists here too, and its columns are still null: the call over the link must not
    // reach the local row of the same key.
    EXPECT_EQ(Rows(std::string(items) + " order by 1"), "7001||;7101||");
    // The ORDER BY in the loop is what makes this order of calls certain.
    EXPECT_EQ(Packages().calls, (Calls{"VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(7101)",
                                       "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(7102)"}));
    // The local routine counts the local boxes only.
    Run("BEGIN VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:ITEM); END;", {DbValue::FromInt(7101)});
    // Local box 9002 alone counts: one piece, weight 8. The master's 5 and 14.75 must stay as they
    // were.
    EXPECT_EQ(Rows(std::string(items) + " order by 1"), "7001||;7101|1|8");
    EXPECT_EQ(Rows(std::string(items) + "@master order by 1"), "7101|5|14.75;7102|0|0");
}

TEST_F(MasterLink, VirtualCompositionAnswersForTheMaterialsMarkedOnEachSide) {
    // Both sides get the same three products, so any difference in the answers comes from the
    // materials marked below and not from the rows.
    for (const char* link : {"", "@master"})
        Exec(std::string("insert into vorna_ven.produto") + link +
             " (sequencial_produto, codigo_produto, codigo_material) select 1, 11, 801 from dual union all"
             " select 2, 12, 802 from dual union all select 3, 13, null from dual");
    Packages().virtualMaterials[host::TExpedicaoState::Local] = {801};
    Packages().virtualMaterials[host::TExpedicaoState::Master] = {802};
    // Material 802 is marked on the master and 801 on the local side, so the two queries give
    // opposite answers for products 11 and 12. A product without a material answers 0 on both.
    EXPECT_EQ(Rows("select codigo_produto, vorna_mat.composicao_virtual@master(codigo_material) from vorna_ven.produto@master "
                   "order by 1"),
              "11|0;12|1;13|0");
    EXPECT_EQ(Rows("select codigo_produto, vorna_mat.composicao_virtual(codigo_material) from vorna_ven.produto order by 1"),
              "11|1;12|0;13|0");
    Calls calls = Packages().calls;
    // Sorted because the order in which a query evaluates the function for its rows is not what is
    // tested. What counts is one call per row and side, with a null argument recorded as empty
    // brackets.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{"VORNA_MAT.COMPOSICAO_VIRTUAL()", "VORNA_MAT.COMPOSICAO_VIRTUAL(801)", "VORNA_MAT.COMPOSICAO_VIRTUAL(802)",
                            "VORNA_MAT.COMPOSICAO_VIRTUAL@MASTER()", "VORNA_MAT.COMPOSICAO_VIRTUAL@MASTER(801)",
                            "VORNA_MAT.COMPOSICAO_VIRTUAL@MASTER(802)"}));

    struct Case { const char* sql; const char* code; const char* name; };
    // An unknown procedure in a block and an unknown function in a query are reported under
    // different codes, as Oracle does. The message has to carry the full name with its link.
    const Case unknown[] = {
        {"BEGIN VORNA.PKG_RPL.NADA@MASTER; END;", "PLS-00201", "VORNA.PKG_RPL.NADA@MASTER"},
        {"select VORNA_MAT.NADA@MASTER(1) from dual", "ORA-00904", "VORNA_MAT.NADA@MASTER"},
    };
    for (const Case& c : unknown) {
        const std::string message = Error([&] { Run(c.sql); });
        EXPECT_NE(message.find(c.code), std::string::npos) << message;
        EXPECT_NE(message.find(c.name), std::string::npos) << message;
    }
}

TEST_F(MasterLink, AStandInToldToFailRaisesItsTextAndItsCallsOutliveTheRollback) {
    // The key is the argument of the call, not a routine name, so the one entry makes three
    // different routines fail on both sides.
    Packages().failOn["7101"] = "ORA-20001: Item 7101 bloqueado";
    struct Case { const char* sql; };
    const Case cases[] = {
        {"BEGIN VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(7101); END;"},
        {"BEGIN VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(7101); END;"},
        {"select vorna_mat.composicao_virtual@master(7101) from dual"},
    };
    Conn().StartTransaction();
    // An ordinary table change in the same transaction, there to prove further down that the
    // rollback really took effect.
    Run("update vorna_ven.item_pedido set expedido = 1 where sequencial_item_pedido = 7001");
    Run("BEGIN VORNA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;");
    for (const Case& c : cases) {
        const std::string message = Error([&] { Run(c.sql); });
        EXPECT_NE(message.find("ORA-20001: Item 7101 bloqueado"), std::string::npos) << c.sql << ": " << message;
    }
    Conn().Rollback();
    EXPECT_EQ(Rows("select nvl(expedido, 0) from vorna_ven.item_pedido where sequencial_item_pedido = 7001"), "0");
    // The three failed calls are listed too, so a call is recorded before the failure is raised.
    EXPECT_EQ(Packages().calls, (Calls{kEnableMaster, "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(7101)",
                                       "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(7101)",
                                       "VORNA_MAT.COMPOSICAO_VIRTUAL@MASTER(7101)"}));
    // The switch is not a table row, so the rollback does not turn it off. Code that relies on a
    // rollback alone would leave replication mode on.
    EXPECT_TRUE(Packages().replication[host::TExpedicaoState::Master]);
    // Told nothing for the other item, the stand-in goes on as before.
    Run("BEGIN VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(7102); END;");
    EXPECT_EQ(Rows("select quantidade_expedido from vorna_ven.item_pedido@master where sequencial_item_pedido = 7102"), "0");
}

}  // namespace
}  // namespace vorna::test
