// Statement shapes of the cheque, payable-title and bar-code screens, run unchanged on a fresh
// in-memory database: work tables made and filled by the screen, unions ordered by their column
// names, grouped receipts, lists built of literal rows, window maxima and bytes kept in a BLOB.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DbFixture.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Routines.h"
#include "platform/db/UpdateSQL.h"

namespace vorna::test {

// Sets up a small payables data set and runs whole SQL statements against it, comparing the rows
// as text. Before each test SetUp creates six tables with a few movements, titles and partners,
// and the tests add tables, views or host functions of their own. A statement goes through Query,
// gets its parameters, and is then opened and flattened by Rows into one string per row. The
// seeded keys are shared by the tests, so changing a seed row can change expected results in
// several of them. A query that is run again must be closed before its new parameters are set,
// because Rows leaves an open query as it is.
class PayableSqlTest : public DbTest {
protected:
    // GoogleTest calls this before each test on a new fixture object, so the seed rows are written
    // again each time and one test's edits are not carried over in the fixture.
    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone. Without this check the
        // statements below would still run for a test that is already marked as skipped.
        if (IsSkipped()) return;
        // The document number is a text column because it holds "-" for a cheque with no number
        // yet and can hold values such as "12A". That is why the next-number query has to filter
        // before it converts.
        Exec("create table vorna_fin.movimento_bancario (sequencial_movimento_bancario number, "
             "sequencial_conta_corrente number, codigo_especie_movimento varchar2(3), documento varchar2(10), "
             "nominal varchar2(40), valor number(15,2), imprime_recibo number(1), data date, codigo_empenho number)");
        // A title belongs to a supplier or to a client, and the seed rows fill one of the two
        // codes and leave the other null. The queries decide which partner to show by testing
        // these nulls.
        Exec("create table vorna_fin.titulo_pagar (sequencial_titulo_pagar number, numero_titulo varchar2(20), "
             "numero_titulo_banco varchar2(20), codigo_fornecedor number, codigo_cliente number, "
             "data_vencimento date, data_baixa date, valor number(15,2), observacao varchar2(2000), "
             "situacao_aprovacao varchar2(1), data_redirecionamento date)");
        Exec("create table vorna_fin.pagamento_titulo (sequencial_titulo_pagar number, "
             "sequencial_movimento_bancario number, valor_bruto number(15,2), acrescimo1 number(15,2), "
             "desconto1 number(15,2), valor_liquido number(15,2))");
        Exec("create table vorna_mat.fornecedor (codigo_fornecedor number, razao_social varchar2(60), "
             "endereco varchar2(60), numero varchar2(10), codigo_conta_contabil number)");
        Exec("create table vorna_fin.cliente (codigo_cliente number, razao_social varchar2(60), "
             "codigo_conta_contabil number)");
        Exec("create table vorna_fin.banco (codigo_banco number, nome varchar2(40))");
        // The rows are positional, in the column order of the create statement. 501 is paid
        // against a title, 502 carries commitment 9 and no title, 503 has neither, and 504 sits in
        // account 78 to prove the account filter. 601 to 605 serve the next-number query: 604 has
        // the highest number, 5000, but is a "DEP", and 605 holds "12A", which is not a number.
        const char* movimentos[] = {
            "501, 77, 'CHE', '-', 'FORNECEDOR ALFA LTDA', 1234.56, 1, to_date('05/03/2025','dd/mm/yyyy'), null",
            "502, 77, 'CHE', '-', 'JOAO DA SILVA', 300, 0, to_date('05/03/2025','dd/mm/yyyy'), 9",
            "503, 77, 'CHE', '-', 'ZETA SERVICOS', 50, 1, to_date('04/03/2025','dd/mm/yyyy'), null",
            "504, 78, 'CHE', '-', 'OUTRA CONTA', 10, 1, to_date('05/03/2025','dd/mm/yyyy'), null",
            "601, 77, 'CHE', '998', 'A', 1, 1, to_date('01/03/2025','dd/mm/yyyy'), null",
            "602, 77, 'CHE', '999', 'B', 1, 1, to_date('01/03/2025','dd/mm/yyyy'), null",
            "603, 77, 'CHE', '1000', 'C', 1, 1, to_date('01/03/2025','dd/mm/yyyy'), null",
            "604, 77, 'DEP', '5000', 'D', 1, 1, to_date('01/03/2025','dd/mm/yyyy'), null",
            "605, 77, 'CHE', '12A', 'E', 1, 1, to_date('01/03/2025','dd/mm/yyyy'), null",
        };
        for (const char* m : movimentos) Exec(std::string("insert into vorna_fin.movimento_bancario values (") + m + ")");
        // Title 40 has a supplier and no client, and it is open because data_baixa is null. The
        // redirection date carries a time of day so that the formatted text can be checked to the
        // second.
        Exec("insert into vorna_fin.titulo_pagar values (40, '4711', '.', 10, null, "
             "to_date('10/03/2025','dd/mm/yyyy'), null, 1234.56, 'obs', 'V', "
             "to_date('06/03/2025 14:30:05','dd/mm/yyyy hh24:mi:ss'))");
        // Title 41 is the mirror case: a client and no supplier, settled on 05/03/2025, with a
        // null note and no redirection. It separates the open-only filter from the settled-only
        // one.
        Exec("insert into vorna_fin.titulo_pagar values (41, '4712', 'B-77', null, 20, "
             "to_date('12/03/2025','dd/mm/yyyy'), to_date('05/03/2025','dd/mm/yyyy'), 100, null, 'N', null)");
        // This is the single payment row. Movements 502 and 503 have none, which sends them to the
        // NOT EXISTS branches of the unions.
        Exec("insert into vorna_fin.pagamento_titulo values (40, 501, 1234.56, 0, 0, 1234.56)");
        Exec("insert into vorna_mat.fornecedor values (10, 'FORNECEDOR ALFA LTDA', 'Rua A', '12', 2101)");
        Exec("insert into vorna_fin.cliente values (20, 'CLIENTE BETA', 1101)");
        Exec("insert into vorna_fin.banco values (341, 'BANCO ITAU S.A.')");
    }

    // The rows of a query, each the named fields' texts joined by "|".
    static std::vector<std::string> Rows(TQuery& q, const std::vector<std::string>& fields) {
        // An already open query is read as it stands, so a caller that has changed a parameter
        // must close it first or it would get the rows of the previous run.
        if (!q.Active()) q.Open();
        std::vector<std::string> rows;
        // First moves back to the start, so a query that has been read before yields all its rows
        // again. After the loop the cursor stands at the end, and a caller that wants to use the
        // current row has to move it.
        for (q.First(); !q.Eof(); q.Next()) {
            std::string row;
            // The bar goes before each field except the first. A null field adds an empty text, so
            // three nulls between 50 and a date read as "50||||04/03/2025", and null and empty
            // text look the same in the expected rows.
            for (size_t i = 0; i < fields.size(); ++i) row += (i ? "|" : "") + q.FieldByName(fields[i])->AsString();
            rows.push_back(row);
        }
        return rows;
    }
};

// The cheque screen's own table: dropped (an error when it is not there), made in the user's
// schema from the screen's three lines, indexed, filled in order from the unnumbered cheques,
// summed per account; the next number is the largest all-digit one, compared as a number.
VORNA_DOIS_DRIVERS(PayableSqlTest);

TEST_P(PayableSqlTest, ChequeWorkTableMadeFilledAndSummed) {
    EXPECT_THROW(Exec("DROP table work_cheque"), EDatabaseError);
    // The NOT NULL marks matter later in the test, where a row without a document number must be
    // refused.
    Exec("CREATE table work_cheque\n"
         "( documento VARCHAR2(10) NOT NULL, nominal VARCHAR2(40), valor NUMBER(12,2) NOT NULL,\n"
         "  imprime NUMBER(1), recibo NUMBER(1), sequencial_movimento_bancario NUMBER NOT NULL, "
         "sequencial_conta_corrente NUMBER NOT NULL, DATA date )");
    Exec("CREATE INDEX AK_WORK_CHEQUE_DOCUMENTO ON WORK_CHEQUE(DOCUMENTO) ");
    // Values reach their columns by position, not by name: the literal 1 fills IMPRIME and
    // imprime_recibo fills RECIBO. So 502 arrives with IMPRIME 1 and RECIBO 0. Four movements
    // qualify, 501 to 504, since the others already have a document number.
    Exec("INSERT INTO work_cheque (SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DOCUMENTO,NOMINAL,VALOR,"
         "IMPRIME,RECIBO,DATA)\n"
         "SELECT sequencial_movimento_bancario,sequencial_conta_corrente,documento,nominal,valor,1,imprime_recibo,data\n"
         "FROM vorna_fin.movimento_bancario\n"
         "WHERE (codigo_especie_movimento = 'CHE' and documento = '-' )\n"
         "order by documento, nominal, sequencial_movimento_bancario");
    // The account filter leaves out 504. All remaining documents are "-", so the name decides the
    // order: FORNECEDOR, JOAO, ZETA.
    auto lista = Query("select * from work_cheque where (imprime = 1) and (sequencial_conta_corrente = 77) "
                       "order by documento, nominal");
    EXPECT_EQ(Rows(*lista, {"DOCUMENTO", "NOMINAL", "VALOR", "RECIBO", "DATA"}),
              (std::vector<std::string>{"-|FORNECEDOR ALFA LTDA|1234,56|1|05/03/2025",
                                        "-|JOAO DA SILVA|300|0|05/03/2025", "-|ZETA SERVICOS|50|1|04/03/2025"}));
    // For account 77 the sum is 1234.56 + 300 + 50 = 1584.56. The 10 of movement 504 belongs to
    // account 78 and would show up here if the account condition were lost.
    auto total = Query("SELECT SUM(Valor) VALOR\n  FROM work_cheque\n WHERE (imprime = 1)\n        AND\n"
                       "       (sequencial_conta_corrente = :conta) ");
    total->ParamByName("conta").SetAsInteger(77);
    EXPECT_EQ(Rows(*total, {"VALOR"}), (std::vector<std::string>{"1584,56"}));
    // The other required columns are given a value, so the null document is what breaks the
    // insert. The name may be left out because that column allows nulls.
    EXPECT_THROW(Exec("insert into work_cheque (documento, valor, sequencial_movimento_bancario, "
                      "sequencial_conta_corrente) values (null, 1, 1, 1)"),
                 EDatabaseError);

    // "1000" sorts before "998" as a text; the next number must come from the numbers.
    EXPECT_EQ(Value("select max(documento) from vorna_fin.movimento_bancario where codigo_especie_movimento = 'CHE' "
                    "and sequencial_conta_corrente = 77 and documento <> '-'"),
              "999");
    // LTRIM strips the leading digits, and an all-digit text ends up empty, which counts as null
    // here. "12A" leaves "A" and "-" stays "-", so neither reaches TO_NUMBER, which would fail on
    // them. An aggregate without GROUP BY returns one row even when nothing matches, and NVL turns
    // its null maximum into 0, so the first number is 1.
    auto proximo = Query("SELECT NVL(MAX(TO_NUMBER(documento)), 0) + 1 PROXIMO FROM vorna_fin.movimento_bancario "
                         "WHERE codigo_especie_movimento = 'CHE' AND sequencial_conta_corrente = :conta "
                         "AND LTRIM(documento, '0123456789') IS NULL");
    struct Case { int conta; std::string proximo; };
    // Account 77 has 998, 999 and 1000, giving 1001, with 5000 left out because it is not a
    // cheque. Account 78 holds just an unnumbered cheque and account 99 has no movement at all,
    // and both must start at 1.
    for (const Case& c : {Case{77, "1001"}, Case{78, "1"}, Case{99, "1"}}) {
        // The query is still open from the previous pass, and Rows would return the old account's
        // number if it were not closed.
        proximo->Close();
        proximo->ParamByName("conta").SetAsInteger(c.conta);
        EXPECT_EQ(Rows(*proximo, {"PROXIMO"}), std::vector<std::string>{c.proximo}) << "account " << c.conta;
    }
    Exec("DROP table work_cheque");
    // Selecting from the table must fail again, which puts the schema back in the state the test
    // began with.
    EXPECT_THROW(Exec("select * from work_cheque"), EDatabaseError);
}

// The issued-cheque list: titles paid by each cheque through outer joins to supplier and client,
// then the cheques that pay none, with typed nulls in their place, ordered by the first branch's
// column names.
TEST_P(PayableSqlTest, IssuedChequesUnionOrderedByColumnNames) {
    // The same list goes into both branches. The first finds movements that have a payment and the
    // second those without one, so UNION ALL returns each of the three cheques once: 501 from the
    // first, 502 and 503 from the second.
    const std::string k = "501, 502, 503";
    // DECODE treats null as equal to null, which an ordinary "= NULL" comparison does not, so it
    // can choose between supplier and client. Both partners need outer joins, since an inner join
    // to the client would drop title 40. The nulls in the second branch go through TO_CHAR and
    // TO_DATE so that they have the same types as the first branch's columns. The final ORDER BY
    // sorts the whole union, not the second branch alone.
    auto q = Query(
        "SELECT movimento.documento "
        "     , DECODE(Titulo.codigo_cliente,null, "
        "              Fornecedor.Codigo_Conta_Contabil,"
        "              Cliente.Codigo_conta_contabil) Codigo_conta_contabil "
        "     , DECODE(Titulo.Codigo_Fornecedor, NULL, "
        "              Cliente.razao_social, "
        "              Fornecedor.Razao_Social) RAZAO_SOCIAL_FORNECEDOR "
        "     , DECODE(Titulo.Codigo_Fornecedor, NULL, "
        "              Titulo.codigo_cliente, "
        "              Titulo.Codigo_Fornecedor) Codigo_Fornecedor "
        "     , movimento.nominal "
        "     , Pagamento.Valor_Liquido valor "
        "     , Titulo.Sequencial_Titulo_Pagar "
        "     , Titulo.Numero_Titulo "
        "     , Titulo.Numero_Titulo_Banco "
        "     , Titulo.Data_Vencimento "
        "     , Movimento.Data "
        "  FROM VORNA_FIN.Movimento_Bancario Movimento "
        "  JOIN VORNA_FIN.Pagamento_Titulo Pagamento "
        "    ON Movimento.Sequencial_Movimento_Bancario = Pagamento.Sequencial_Movimento_Bancario "
        "  JOIN VORNA_FIN.Titulo_Pagar Titulo ON Pagamento.Sequencial_Titulo_Pagar = Titulo.Sequencial_Titulo_Pagar "
        "  LEFT JOIN VORNA_MAT.Fornecedor Fornecedor ON Titulo.Codigo_Fornecedor = Fornecedor.Codigo_Fornecedor "
        "  LEFT JOIN VORNA_FIN.cliente ON Titulo.Codigo_Cliente = Cliente.Codigo_Cliente "
        " WHERE MOVIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO IN (" + k + ") "
        "UNION ALL "
        "SELECT movimento.documento "
        "     , 0 Codigo_Conta_Contabil "
        "     , Movimento.Nominal RAZAO_SOCIAL_FORNECEDOR "
        "     , 0 Codigo_Fornecedor "
        "     , movimento.nominal "
        "     , movimento.Valor valor "
        "     , 0 Sequencial_Titulo_Pagar "
        "     , TO_CHAR(NULL) Numero_Titulo "
        "     , TO_CHAR(NULL) Numero_Titulo_Banco "
        "     , TO_DATE(NULL) Data_Vencimento "
        "     , Movimento.Data "
        "  FROM VORNA_FIN.Movimento_Bancario Movimento "
        " WHERE NOT EXISTS (SELECT P.Valor_Liquido FROM VORNA_FIN.Pagamento_Titulo P "
        "                    WHERE P.Sequencial_Movimento_Bancario = Movimento.Sequencial_Movimento_Bancario "
        "                      AND P.Sequencial_Titulo_Pagar > 0 "
        "                   ) "
        "   AND MOVIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO IN (" + k + ") "
        "ORDER BY Data, Codigo_Fornecedor, Documento ");
    // The date sorts first, so ZETA of 04/03 leads. The other two share 05/03, and the supplier
    // code decides: the literal 0 of JOAO comes before the 10 of the supplier. The account 2101 is
    // the supplier's, because title 40 has no client.
    EXPECT_EQ(Rows(*q, {"CODIGO_CONTA_CONTABIL", "RAZAO_SOCIAL_FORNECEDOR", "CODIGO_FORNECEDOR", "VALOR",
                        "NUMERO_TITULO", "NUMERO_TITULO_BANCO", "DATA_VENCIMENTO", "DATA"}),
              (std::vector<std::string>{"0|ZETA SERVICOS|0|50||||04/03/2025",
                                        "0|JOAO DA SILVA|0|300||||05/03/2025",
                                        "2101|FORNECEDOR ALFA LTDA|10|1234,56|4711|.|10/03/2025|05/03/2025"}));
}

// A cheque's copy lines: the titles it pays, then a commitment cheque that pays none, names padded
// by a host function's result; and the receipt's grouped sums with texts joined to the bank number.
TEST_P(PayableSqlTest, ChequeCopyAndReceiptRows) {
    if (NoPostgres()) GTEST_SKIP() << "a host routine inside row SQL runs on the embedded driver alone";
    // The function must be registered before the queries below are opened, as both name it. It
    // answers for title 40 alone and returns an empty text for any other key, so a wrong argument
    // would show as a missing name.
    conn->Routines().AddFunction("VORNA_FIN.DESCRICAO_TITULO", {"CHAVE"}, [](TRoutineCall& c) {
        return DbValue::FromText(c.Arg(0).AsInt64() == 40 ? "FORNECEDOR ALFA LTDA" : "");
    });
    Exec("create table vorna_ger.empenho (codigo_empenho number, descricao varchar2(60))");
    // Code 9 is the commitment that movement 502 carries, which makes it the one cheque that the
    // second branch of the copy query can return.
    Exec("insert into vorna_ger.empenho values (9, 'Viagem a Campinas')");
    // Both branches use :banco and :mov, yet each is set once by name. The branches exclude each
    // other, the first needing a payment and the second requiring that there is none. The literal
    // in place of the title number is ten characters long, the same width that RPAD gives to the
    // real ones.
    auto copia = Query(
        "SELECT M.CODIGO_ESPECIE_MOVIMENTO, M.DATA, RPAD(Titulo_Pagar.numero_titulo,10) NUMERO_TITULO, "
        "Titulo_Pagar.CODIGO_FORNECEDOR, "
        "RPAD(VORNA_FIN.Descricao_Titulo(Titulo_Pagar.Sequencial_Titulo_Pagar),40) Razao_Social, M.NOMINAL, "
        "P.VALOR_LIQUIDO, B.NOME NOME_BANCO, '-' CODIGO_ESPECIE, M.DOCUMENTO "
        "FROM VORNA_FIN.MOVIMENTO_BANCARIO M, VORNA_FIN.PAGAMENTO_TITULO P, VORNA_FIN.TITULO_PAGAR Titulo_Pagar, "
        "VORNA_FIN.BANCO B "
        "WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO "
        "AND Titulo_Pagar.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR AND B.CODIGO_BANCO = :banco "
        "AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = :mov "
        "UNION "
        "SELECT M.CODIGO_ESPECIE_MOVIMENTO, M.DATA, ' -        ' NUMERO_TITULO, 0 CODIGO_FORNECEDOR, "
        "RPAD(Empenho.Descricao,38) Razao_Social, M.NOMINAL, M.VALOR VALOR_LIQUIDO, B.NOME NOME_BANCO, "
        "'-' CODIGO_ESPECIE, M.DOCUMENTO "
        "FROM VORNA_FIN.MOVIMENTO_BANCARIO M, VORNA_GER.EMPENHO Empenho, VORNA_FIN.BANCO B "
        "WHERE M.CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND Empenho.CODIGO_EMPENHO = M.CODIGO_EMPENHO "
        "AND B.CODIGO_BANCO = :banco AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = :mov "
        "AND NOT EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_TITULO X "
        "WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO) "
        "ORDER BY Documento");
    struct Case { int mov; std::vector<std::string> rows; };
    // "4711" is padded to 10 and the 20-character supplier name to 40, hence 20 blanks. "Viagem a
    // Campinas" has 17 characters and is padded to 38, hence 21. Movement 503 has no payment and a
    // null commitment, so neither branch matches and the list is empty.
    const Case cases[] = {
        {501, {"4711      |FORNECEDOR ALFA LTDA" + std::string(20, ' ') + "|1234,56|BANCO ITAU S.A.|05/03/2025"}},
        {502, {" -        |Viagem a Campinas" + std::string(21, ' ') + "|300|BANCO ITAU S.A.|05/03/2025"}},
        {503, {}},
    };
    for (const Case& c : cases) {
        copia->Close();
        copia->ParamByName("banco").SetAsInteger(341);
        copia->ParamByName("mov").SetAsInteger(c.mov);
        EXPECT_EQ(Rows(*copia, {"NUMERO_TITULO", "RAZAO_SOCIAL", "VALOR_LIQUIDO", "NOME_BANCO", "DATA"}), c.rows)
            << "movement " << c.mov;
    }

    // An expression that is not aggregated has to be repeated in GROUP BY in full, including the
    // function call and the joined texts, as its alias is not used there. The second branch has no
    // aliases for most columns because a union takes its names from the first. It supplies the
    // movement's own value as gross and net amount, and 0 as the increase.
    auto recibo = Query(
        "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.DOCUMENTO, M.DATA, SUM(P.VALOR_BRUTO) VALOR_BRUTO, "
        "SUM(P.ACRESCIMO1) ACRESCIMO1, SUM(P.VALOR_LIQUIDO) VALOR_LIQUIDO, M.VALOR LIQUIDO, "
        "VORNA_FIN.DESCRICAO_TITULO(P.SEQUENCIAL_TITULO_PAGAR) RAZAO_SOCIAL, "
        "F.ENDERECO ||' '||F.NUMERO ENDERECO, B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO "
        "FROM VORNA_FIN.MOVIMENTO_BANCARIO M JOIN VORNA_FIN.PAGAMENTO_TITULO P "
        "ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO "
        "JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR "
        "LEFT JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
        "JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = 341 "
        "WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO in (501, 502) "
        "GROUP BY M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.DOCUMENTO, M.DATA, M.VALOR, "
        "VORNA_FIN.DESCRICAO_TITULO(P.SEQUENCIAL_TITULO_PAGAR), F.ENDERECO ||' '||F.NUMERO, "
        "B.CODIGO_BANCO || ' - ' || B.NOME "
        "UNION ALL "
        "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.DOCUMENTO, M.DATA, M.VALOR, 0, M.VALOR, M.VALOR, "
        "M.NOMINAL RAZAO_SOCIAL, '', B.CODIGO_BANCO || ' - ' || B.NOME "
        "FROM VORNA_FIN.MOVIMENTO_BANCARIO M, VORNA_FIN.BANCO B "
        "WHERE B.CODIGO_BANCO = 341 AND M.SEQUENCIAL_MOVIMENTO_BANCARIO in (501, 502) "
        "AND NOT EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_TITULO X "
        "WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO AND X.SEQUENCIAL_TITULO_PAGAR > 0) "
        "ORDER BY DOCUMENTO, DATA");
    // Movement 501 has a single payment, so its sums equal that row. Movement 502 comes from the
    // second branch: 300 in each amount except the increase, the movement's own name, and no
    // address.
    EXPECT_EQ(Rows(*recibo, {"SEQUENCIAL_MOVIMENTO_BANCARIO", "VALOR_BRUTO", "ACRESCIMO1", "VALOR_LIQUIDO", "LIQUIDO",
                             "RAZAO_SOCIAL", "ENDERECO", "NOME_BANCO", "DATA"}),
              (std::vector<std::string>{
                  "501|1234,56|0|1234,56|1234,56|FORNECEDOR ALFA LTDA|Rua A 12|341 - BANCO ITAU S.A.|05/03/2025",
                  "502|300|0|300|300|JOAO DA SILVA||341 - BANCO ITAU S.A.|05/03/2025"}));
}

// Pieces of the payable list: the approval and redirection times as texts, the decoded state, a
// note cut short, "several" when a title has more than one distinct modality, the sales orders
// listed in order as one text, and the filter blocks between their comment markers.
TEST_P(PayableSqlTest, PayableListComputedColumns) {
    Exec("create table vorna_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar number, tipo varchar2(1), "
         "usuario varchar2(30), data date)");
    Exec("insert into vorna_fin.titulo_pagar_aprovacao values (40, 'V', 'ANA', "
         "to_date('07/03/2025 08:00:00','dd/mm/yyyy hh24:mi:ss'))");
    // The later of the two approvals is RUI's, so his name and time must appear, while the count
    // still reports 2.
    Exec("insert into vorna_fin.titulo_pagar_aprovacao values (40, 'V', 'RUI', "
         "to_date('08/03/2025 09:15:30','dd/mm/yyyy hh24:mi:ss'))");
    Exec("create table vorna_fin.titulo_pagar_modalidade (sequencial_titulo_pagar number, "
         "descricao_modalidade varchar2(40))");
    // Repeats are deliberate. Title 40 has PIX twice and TED once, two distinct values, which
    // gives "DIVERSAS". Title 41 has Boleto twice, one distinct value, so its name is shown.
    for (const char* m : {"40, 'PIX'", "40, 'TED'", "40, 'PIX'", "41, 'Boleto'", "41, 'Boleto'"})
        Exec(std::string("insert into vorna_fin.titulo_pagar_modalidade values (") + m + ")");
    Exec("create table vorna_ven.ordem_venda (sequencial_titulo_pagar number, id_ordem_venda number)");
    // Order 30 appears twice to prove that the inner DISTINCT removes it. The numbers also tell
    // the two sort orders apart: as numbers they are 4, 30, 200, as texts they would be 200, 30,
    // 4.
    for (const char* o : {"40, 30", "40, 4", "40, 30", "40, 200"})
        Exec(std::string("insert into vorna_ven.ordem_venda values (") + o + ")");
    // The subquery for the user must yield at most one row per title, and matching the latest
    // approval date picks that row. The criterion markers are plain SQL comments, so the
    // conditions between them are active until the text is edited. In the rate, FM drops the
    // leading padding, D becomes the decimal comma and the three decimals round 5.4321 to "5,432".
    auto q = Query(
        "SELECT /*PRG #4043*/ T.SEQUENCIAL_TITULO_PAGAR, SUBSTR(T.OBSERVACAO, 1, 2) OBSERVACAO, "
        "DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado') SITUACAO, "
        "TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO, "
        "(SELECT A.USUARIO FROM VORNA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = "
        "T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'V' AND A.DATA = (SELECT MAX(B.DATA) FROM "
        "VORNA_FIN.TITULO_PAGAR_APROVACAO B WHERE B.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR "
        "AND B.TIPO = 'V')) USUARIO_VISTO, "
        "TO_CHAR((SELECT MAX(A.DATA) FROM VORNA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = "
        "T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'V'), 'DD/MM/YYYY HH24:MI:SS') DATA_VISTO, "
        "(SELECT COUNT(*) FROM VORNA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = "
        "T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'V') EXISTE_VISTO, "
        "(SELECT CASE WHEN COUNT(DISTINCT M.DESCRICAO_MODALIDADE) > 1 THEN 'DIVERSAS' "
        "ELSE MAX(M.DESCRICAO_MODALIDADE) END FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE M "
        "WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) DESCRICAO_MODALIDADE_PAGAMENTO, "
        "(SELECT CAST(LISTAGG(O.ID_ORDEM_VENDA, ',') WITHIN GROUP (ORDER BY O.ID_ORDEM_VENDA) AS VARCHAR2(100)) "
        "FROM (SELECT DISTINCT SEQUENCIAL_TITULO_PAGAR, ID_ORDEM_VENDA FROM VORNA_VEN.ORDEM_VENDA) O "
        "WHERE O.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) NUMERO_ORDEM_VENDA, "
        "TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(5.4321, 'FM9990D000') COTACAO_DIA, "
        ":NUMERO_TITULO P_NUMERO_TITULO "
        "FROM VORNA_FIN.TITULO_PAGAR T "
        "WHERE 1 = 1 "
        "/*CRITERIO-A(I)*/ AND T.DATA_BAIXA IS NULL /*CRITERIO-A(F)*/ "
        "/*CRITERIO-D(I)*/ AND T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY') /*CRITERIO-D(F)*/ "
        "/*CRITERIO-00(I)*/ AND T.NUMERO_TITULO LIKE :NUMERO_TITULO /*CRITERIO-00(F)*/ "
        "ORDER BY T.SEQUENCIAL_TITULO_PAGAR");
    q->ParamByName("HOJE").SetAsDateTime(EncodeDate(2025, 3, 10));
    // The parameter is used twice, once as a shown column and once in the LIKE. "%71%" matches
    // both 4711 and 4712, so the number never decides which title is returned.
    q->ParamByName("NUMERO_TITULO").SetAsString("%71%");
    // Both open-only and settled-only blocks on: no title is both.
    EXPECT_TRUE(Rows(*q, {"SEQUENCIAL_TITULO_PAGAR"}).empty());

    // The full text is kept aside so that each case starts with both blocks present, not with the
    // block removed by the case before.
    const std::string text = q->SQL.Text();
    struct Case { std::string off; std::vector<std::string> rows; };
    // Each case names the opening marker of the block to remove. Without block D the open-only
    // condition remains and finds title 40. Without block A the settled-only one remains and finds
    // title 41, whose empty columns come from its null note and redirection and from having no
    // approval or sales order.
    const Case cases[] = {
        {"/*CRITERIO-D(I)*/", {"40|ob|Vistado|06/03/2025 14:30:05|RUI|08/03/2025 09:15:30|2|DIVERSAS|4,30,200|"
                               "10/03/2025 - 5,432|%71%"}},
        {"/*CRITERIO-A(I)*/", {"41||Pendente||||0|Boleto||10/03/2025 - 5,432|%71%"}},
    };
    for (const Case& c : cases) {
        q->Close();
        // A block is switched off by making its condition a comment, as the screens' routine does.
        std::string sql = text;
        const size_t at = sql.find(c.off);
        // A missing marker stops the test here, because find would otherwise pass an unusable
        // position to the replace below.
        ASSERT_NE(at, std::string::npos);
        const std::string end = c.off.substr(0, c.off.size() - 5) + "(F)*/";
        const size_t stop = sql.find(end, at);
        // The length runs from the start of the opening marker to the end of the closing one, so
        // both markers go together with the condition and the neighbouring blocks stay whole.
        sql.replace(at, stop + end.size() - at, "");
        q->SQL.SetText(sql);
        // Both values are given again once the statement has been replaced, and before Rows opens
        // it.
        q->ParamByName("HOJE").SetAsDateTime(EncodeDate(2025, 3, 10));
        q->ParamByName("NUMERO_TITULO").SetAsString("%71%");
        EXPECT_EQ(Rows(*q, {"SEQUENCIAL_TITULO_PAGAR", "OBSERVACAO", "SITUACAO", "DATA_HORA_REDIRECIONAMENTO",
                            "USUARIO_VISTO", "DATA_VISTO", "EXISTE_VISTO", "DESCRICAO_MODALIDADE_PAGAMENTO",
                            "NUMERO_ORDEM_VENDA", "COTACAO_DIA", "P_NUMERO_TITULO"}),
                  c.rows)
            << "without " << c.off;
    }
}

// The company list: each permitted company as "( 01) name" by the number model "09", and a row for
// all of them, ordered by the shown text.
TEST_P(PayableSqlTest, CompanyListByNumberModel) {
    if (NoPostgres()) GTEST_SKIP() << "a host routine inside row SQL runs on the embedded driver alone";
    Exec("create table vorna_fis.empresa (codigo_empresa number, razao_social varchar2(60))");
    for (const char* e : {"1, 'Construções Vorna Ltda'", "12, 'Filial Doze'", "13, 'Proibida'"})
        Exec(std::string("insert into vorna_fis.empresa values (") + e + ")");
    // Company 13 is refused and any other is allowed, so "Proibida" must be missing from the list.
    conn->Routines().AddFunction("VORNA.PERMISSAO_EMPRESA", {"EMPRESA"}, [](TRoutineCall& c) {
        return DbValue::FromInt(c.Arg(0).AsInt64() == 13 ? 0 : 1);
    });
    // The model "09" gives two digits with a leading zero and keeps a blank in front for the sign,
    // so 1 becomes " 01" and the text "( 01)". ORDER BY 2 sorts the whole union by the shown text:
    // "(" comes before "<", which puts the row for all companies last although its code is 0.
    auto q = Query("SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL "
                   "FROM VORNA_FIS.EMPRESA WHERE VORNA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 "
                   "UNION SELECT 0, '<Todas>' FROM DUAL ORDER BY 2");
    EXPECT_EQ(Rows(*q, {"CODIGO_EMPRESA", "RAZAO_SOCIAL"}),
              (std::vector<std::string>{"1|( 01) Construções Vorna Ltda", "12|( 12) Filial Doze", "0|<Todas>"}));
}

// The bar-code layout: each field of a type with the largest last position of the set beside it;
// then the field grid built of one literal row per field, whose texts may hold quotes and comment
// markers, edited in memory through an update object that writes nothing.
TEST_P(PayableSqlTest, BarCodeLayoutAndFieldGridRows) {
    Exec("create table vorna_fin.config_boleto (id_tipo_codbar number, tipo number(1), ordem number, "
         "descricao varchar2(40), nome_campo varchar2(30), posicao number, tamanho number)");
    // The rows are stored out of order, and the last two belong to another layout and another
    // type. They must affect neither the list nor the maximum of type 5, layout 0.
    const char* campos[] = {"5, 0, 1, 'Banco', 'CODIGO_BANCO', 1, 3", "5, 0, 3, 'Valor', 'VALOR_DOCUMENTO', 10, 10",
                            "5, 0, 2, 'Campo Livre', 'CAMPO_LIVRE', 20, 25", "5, 1, 1, 'Banco', 'CODIGO_BANCO', 1, 3",
                            "6, 0, 1, 'Nosso', 'NOSSO_NUMERO', 1, 9"};
    for (const char* c : campos) Exec(std::string("insert into vorna_fin.config_boleto values (") + c + ")");
    Exec("create view vorna_fin.v_config_boleto as select * from vorna_fin.config_boleto");
    // The empty over() spans all rows left by the WHERE clause, so each row carries the same
    // maximum. The last positions are 1+3-1 = 3, 20+25-1 = 44 and 10+10-1 = 19, hence 44. The sort
    // follows ORDEM, not the position, so CAMPO_LIVRE at 20 comes before VALOR_DOCUMENTO at 10.
    auto layout = Query("SELECT C.NOME_CAMPO, C.POSICAO, C.TAMANHO, MAX(C.posicao + C.tamanho - 1) over() posicao_maxima "
                        "FROM VORNA_FIN.V_CONFIG_BOLETO C WHERE C.ID_TIPO_CODBAR = :tipo AND C.TIPO = :layout "
                        "ORDER BY C.ORDEM /*PRG #6018 */");
    layout->ParamByName("tipo").SetAsInteger(5);
    layout->ParamByName("layout").SetAsInteger(0);
    EXPECT_EQ(Rows(*layout, {"NOME_CAMPO", "POSICAO", "TAMANHO", "POSICAO_MAXIMA"}),
              (std::vector<std::string>{"CODIGO_BANCO|1|3|44", "CAMPO_LIVRE|20|25|44", "VALOR_DOCUMENTO|10|10|44"}));

    // NVL makes a row without a type count as type 0, so it can be asked for with an ordinary
    // parameter.
    auto pares = Query("SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM VORNA_FIN.V_CONFIG_BOLETO "
                       "WHERE NVL(ID_TIPO_CODBAR, 0) = :tipo AND TIPO = :layout ORDER BY NOME_CAMPO /*PRG #6018 */");
    pares->ParamByName("tipo").SetAsInteger(5);
    pares->ParamByName("layout").SetAsInteger(1);
    EXPECT_EQ(Rows(*pares, {"DESCRICAO", "NOME_CAMPO"}), std::vector<std::string>{"Banco|CODIGO_BANCO"});

    // One copy of the row per field, values written with their quotes doubled.
    const std::string row = "SELECT '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO, '/*VALOR_CAMPO*/' VALOR_CAMPO, "
                            "'/*NOME_CAMPO*/' NOME_CAMPO FROM DUAL /*PRG #6018 */";
    // Each call works on its own copy of the template, so the markers are still there for the next
    // field.
    const auto copy = [&](const std::string& d, const std::string& v, const std::string& n) {
        std::string r = row;
        for (const auto& [marker, value] : {std::pair<std::string, std::string>{"/*DESCRICAO_CAMPO*/", d},
                                            {"/*VALOR_CAMPO*/", v}, {"/*NOME_CAMPO*/", n}})
            r.replace(r.find(marker), marker.size(), StringReplace(value, "'", "''"));
        return r;
    };
    auto grid = Query(copy("Nosso Número", " ", "NOSSO_NUMERO") + " UNION ALL " +
                      copy("Cedente", "D'ÁGUA /*x*/ --", "CEDENTE") + " UNION ALL " + copy("Valor", "0", "VALOR_DOCUMENTO"));
    TUpdateSQL nada;
    grid->SetUpdateObject(&nada);
    // With cached updates on, Post records the change in memory and sends nothing to the database,
    // which is what lets rows selected from DUAL be edited.
    grid->SetCachedUpdates(true);
    EXPECT_EQ(Rows(*grid, {"DESCRICAO_CAMPO", "VALOR_CAMPO", "NOME_CAMPO"}),
              (std::vector<std::string>{"Nosso Número| |NOSSO_NUMERO", "Cedente|D'ÁGUA /*x*/ --|CEDENTE",
                                        "Valor|0|VALOR_DOCUMENTO"}));
    // A correction longer than the text shown keeps all of its characters and stays in memory;
    // an update object without statements refuses to apply it, as BDE does, so rows of this kind
    // are corrected and read back, never applied.
    grid->First();
    // The first row shows a single blank, but the field has to be wide enough for the eight
    // characters written next.
    EXPECT_GE(grid->FieldByName("VALOR_CAMPO")->Size, 8);
    grid->Edit();
    grid->FieldByName("VALOR_CAMPO")->SetAsString("87654321");
    grid->Post();
    // Leaving the row and coming back shows that the value was stored with the row and did not
    // just linger in the edit buffer.
    grid->Next();
    grid->First();
    EXPECT_EQ(grid->FieldByName("VALOR_CAMPO")->AsString(), "87654321");
    // The posted change still counts as pending, as nothing has applied it.
    EXPECT_TRUE(grid->UpdatesPending());
    EXPECT_THROW(grid->ApplyUpdates(), EDatabaseError);
}

// Occurrences: the latest creation time of a title's occurrences compared exactly with a row's
// own; and an attachment's bytes written after its row by a statement of their own, read back whole.
TEST_P(PayableSqlTest, OccurrenceTimesAndAttachmentBytes) {
    Exec("create table vorna_fin.historico_ocorrencia (id_historico_ocorrencia number, sequencial_titulo_pagar number, "
         "observacao varchar2(2000), data_criacao date)");
    Exec("insert into vorna_fin.historico_ocorrencia values (1, 40, 'primeira', "
         "to_date('12/03/2025 10:00:00','dd/mm/yyyy hh24:mi:ss'))");
    Exec("insert into vorna_fin.historico_ocorrencia values (2, 40, null, "
         "to_date('12/03/2025 10:05:00','dd/mm/yyyy hh24:mi:ss'))");
    // The times differ by five minutes on the same day, so the text of the date must include the
    // time. The second note is null and ends its row with an empty field.
    auto rows = Query("SELECT H.ID_HISTORICO_OCORRENCIA, H.DATA_CRIACAO, SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR "
                      "FROM VORNA_FIN.HISTORICO_OCORRENCIA H WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar "
                      "ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR");
    rows->ParamByName("sequencial_titulo_pagar").SetAsInteger(40);
    EXPECT_EQ(Rows(*rows, {"ID_HISTORICO_OCORRENCIA", "DATA_CRIACAO", "OBSERVACAO_MOSTRAR"}),
              (std::vector<std::string>{"1|12/03/2025 10:00:00|primeira", "2|12/03/2025 10:05:00|"}));
    // HAVING without GROUP BY treats all matching rows as one group. The result is one row when
    // the latest time equals the parameter and none otherwise, so the caller looks at Eof and
    // never at the count.
    auto latest = Query("SELECT COUNT(*) FROM VORNA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 40 "
                        "HAVING MAX(DATA_CRIACAO) = :data_criacao");
    for (rows->First(); !rows->Eof(); rows->Next()) {
        latest->Close();
        // The time goes from the database into a TDateTime and back as a parameter. The comparison
        // is an exact equality, so a loss of even one second on the way would leave both
        // occurrences without a match.
        latest->ParamByName("data_criacao").SetAsDateTime(rows->FieldByName("DATA_CRIACAO")->AsDateTime());
        latest->Open();
        // Occurrence 1, at 10:00, is not the latest, so its query is empty and Eof is true.
        // Occurrence 2, at 10:05, is, so Eof is false.
        EXPECT_EQ(latest->Eof(), rows->FieldByName("ID_HISTORICO_OCORRENCIA")->AsInteger() == 1);
    }

    Exec("create table vorna_fin.titulo_pagar_anexos (id_titulo_pagar_anexos number, nome_arquivo varchar2(200), "
         "arquivo blob)");
    // The row is inserted without its bytes, so the column stays null until the update below fills
    // it.
    Exec("insert into vorna_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, nome_arquivo) values (7, 'nota fiscal.pdf')");
    // The explicit length is needed because a plain C string would end at the first zero byte,
    // after eight characters. The 14 bytes are those eight, the zero, 01, FF, CR, LF and the
    // literal's own closing zero. With the 3000 letters the content is 3014 bytes long.
    const std::string bytes = std::string("%PDF-1.4\0\x01\xff\r\n", 14) + std::string(3000, 'x');
    auto grava = Query("UPDATE VORNA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO WHERE ID_TITULO_PAGAR_ANEXOS = :ID");
    grava->ParamByName("ARQUIVO").SetAsBlob(bytes);
    grava->ParamByName("ID").SetAsInteger(7);
    grava->ExecSQL();
    // One affected row confirms that the key matched. An update that matches nothing is not an
    // error in SQL and would otherwise go unnoticed until the bytes are read.
    EXPECT_EQ(grava->RowsAffected(), 1);
    auto le = Query("SELECT ARQUIVO, NOME_ARQUIVO FROM VORNA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = 7");
    le->Open();
    // Comparing std::string values covers the full length, including the zero bytes, so a content
    // cut at the first zero would fail here.
    EXPECT_EQ(le->FieldByName("ARQUIVO")->AsString(), bytes);
    // The class name shows that the column is exposed as a blob field and not as an ordinary text
    // field that happens to return the same bytes.
    EXPECT_EQ(std::string(le->FieldByName("ARQUIVO")->ClassName()), "TBlobField");
}

}  // namespace vorna::test
