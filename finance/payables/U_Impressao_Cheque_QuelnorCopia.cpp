// The cheque screen's text copy: one copy per listed cheque with the titles it pays, written to
// "Cheque.txt" in the current directory and handed to the printer as a raw job.
#include <cstdio>
#include <memory>
#include <string>

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "finance/payables/U_Impressao_Cheque_Quelnor_Numero.h"
#include "frame/Extenso.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/base/TextFile.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Printers.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

namespace vorna {

namespace {

// The titles a cheque pays, one line per payment (two instalments alike in number, payee and
// value are two lines), or the commitment of a cheque that pays none.
constexpr const char* kImpressao =
    "SELECT M.CODIGO_ESPECIE_MOVIMENTO, M.DATA, RPAD(Titulo_Pagar.numero_titulo,10) NUMERO_TITULO,\r\n"
    "       Titulo_Pagar.CODIGO_FORNECEDOR,\r\n"
    "       RPAD(VORNA_FIN.Descricao_Titulo(Titulo_Pagar.Sequencial_Titulo_Pagar),40) Razao_Social,\r\n"
    "       M.NOMINAL, P.VALOR_LIQUIDO, B.NOME NOME_BANCO, E.CODIGO_ESPECIE, M.DOCUMENTO\r\n"
    "  FROM VORNA_FIN.MOVIMENTO_BANCARIO M, VORNA_FIN.PAGAMENTO_TITULO P, VORNA_FIN.TITULO_PAGAR Titulo_Pagar,\r\n"
    "       VORNA_FIN.ESPECIE_TITULO E, VORNA_FIN.CONTA_CORRENTE C, VORNA_FIN.AGENCIA A, VORNA_FIN.BANCO B\r\n"
    " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial\r\n"
    "   AND P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\r\n"
    "   AND Titulo_Pagar.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\r\n"
    "   AND E.SEQUENCIAL_ESPECIE_TITULO = Titulo_Pagar.SEQUENCIAL_ESPECIE_TITULO\r\n"
    "   AND C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\r\n"
    "   AND B.CODIGO_BANCO = A.CODIGO_BANCO\r\n"
    "UNION ALL\r\n"
    "SELECT M.CODIGO_ESPECIE_MOVIMENTO, M.DATA, ' -        ' NUMERO_TITULO, 0 CODIGO_FORNECEDOR,\r\n"
    "       RPAD(Empenho.Descricao,38) Razao_Social, M.NOMINAL, M.VALOR VALOR_LIQUIDO, B.NOME NOME_BANCO,\r\n"
    "       '-' CODIGO_ESPECIE, M.DOCUMENTO\r\n"
    "  FROM VORNA_FIN.MOVIMENTO_BANCARIO M, VORNA_GER.EMPENHO Empenho, VORNA_FIN.BANCO B\r\n"
    " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial\r\n"
    "   AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'\r\n"
    "   AND Empenho.CODIGO_EMPENHO = M.CODIGO_EMPENHO\r\n"
    "   AND B.CODIGO_BANCO = :banco\r\n"
    "   AND NOT EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_TITULO P\r\n"
    "                    WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO)\r\n"
    "ORDER BY Documento";

// The first sheet of a copy takes 34 lines: 12 of heading, 14 titles and 8 for the continuation
// notice with its blanks. The blank counts in B_CopiaClick are worked out from this number, so
// change them together or the next copies start at the wrong height.
constexpr int kTitulosPorFolha = 14;

// A count of zero or less gives an empty text. Direita relies on this when its text is wider than
// the column, as a negative count cast to size_t would ask for a huge string.
std::string Brancos(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

// Right-aligned in the width; a longer text stays whole.
std::string Direita(const std::string& s, int largura) { return Brancos(largura - Length(s)) + s; }

std::string Texto(const TField* f) { return !f || f->IsNull() ? std::string() : f->AsString(); }

// The heading data of one cheque, kept so that a continuation sheet can repeat bank, agency, date
// and payee. It refers to the caller's file without owning it, so the file must stay open while
// the copy is written.
struct TCopia {
    TextFile& arquivo;
    int contador;
    std::string banco, agencia, data, nominal;

    void Linha(const std::string& s) { arquivo.WriteLine(s); }
    void Vazias(int n) {
        for (int i = 0; i < n; ++i) Linha("");
    }
    void Banco() {
        Linha(Brancos(12) + Copy(banco, 1, 40));
        Linha(Brancos(12) + agencia + Brancos(44) + data);
    }
    // The payee is cut at 45 characters after 29 blanks, so it ends at column 74 at the latest,
    // where the rule below it also ends (5 + 69).
    void Nominal() {
        Linha(Brancos(29) + Copy(nominal, 1, 45));
        Linha("     " + std::string(69, '='));
    }
};

}  // namespace

// Cancelling the dialog leaves before the list or the file is touched. After that the query runs
// once per listed cheque, and printing waits until the copies are all in the file.
void TF_Impressao_Cheque_Quelnor::B_CopiaClick(TObject*) {
    int contador = 0;
    {
        std::unique_ptr<TF_Impressao_Cheque_Quelnor_Numero> numero(new TF_Impressao_Cheque_Quelnor_Numero(this));
        if (numero->ShowModal() != mrOk) return;
        // One less than the number asked for, because the counter goes up before each copy: an
        // answer of 10 heads the first copy 10/1.
        contador = numero->SpinEdit1->Value() - 1;
    }
    TB_Work_Cheque->Close();
    FiltraLista();
    TextFile arquivo;
    arquivo.Assign("Cheque.txt");
    arquivo.Rewrite();
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(kImpressao);
    TExtenso extenso;
    for (TB_Work_Cheque->First(); !TB_Work_Cheque->Eof(); TB_Work_Cheque->Next()) {
        TDataSet& w = *TB_Work_Cheque;
        q->Close();
        // The bank on the screen serves only the commitment half of the statement; the titles half
        // reaches its bank through the movement's account.
        q->ParamByName("banco").SetAsInteger(SE_Banco->Value());
        q->ParamByName("sequencial").SetAsInteger(w.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->AsInteger());
        q->Open();
        // A cheque with neither a paid title nor a commitment gives no row. It is skipped before
        // the counter moves, so the copy numbers have no gap.
        if (q->IsEmpty()) continue;
        contador += 1;
        const int n = q->RecordCount();
        int folha = 1;
        const double valor = w.FieldByName("VALOR")->AsFloat();
        TCopia c{arquivo, contador, Texto(q->FieldByName("NOME_BANCO")), Edit_Agencia->Text(),
                 w.FieldByName("DATA")->IsNull() ? "" : FormatDateTime("dd/mm/yyyy", w.FieldByName("DATA")->AsDateTime()),
                 Texto(w.FieldByName("NOMINAL"))};
        const std::string palavras = UpperCase(extenso.GetExtenso(valor));
        c.Linha(Brancos(46) + "Copia: " + std::to_string(contador) + "/" + std::to_string(folha));
        c.Banco();
        c.Vazias(2);
        c.Linha(Brancos(8) + Direita(Texto(q->FieldByName("DOCUMENTO")), 10) + Brancos(30) +
                FormatFloat("#,###,##0.00", valor));
        c.Vazias(1);
        // The amount in words gets 65 characters here and up to 100 on the next line; anything
        // from the 166th on is cut.
        c.Linha(Brancos(7) + Copy(palavras, 1, 65));
        c.Linha(Brancos(7) + Copy(palavras, 66, 100));
        c.Vazias(1);
        c.Nominal();
        int naFolha = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            // Tested before a title is written, so a new sheet starts only when there is a title
            // for it: 14 titles stay on one sheet, a 15th opens the second.
            if (naFolha == kTitulosPorFolha) {
                folha += 1;
                naFolha = 0;
                c.Vazias(4);
                c.Linha("       CONTINUA NA PROXIMA COPIA");
                c.Vazias(3);
                c.Linha("       CONTINUACAO DA COPIA ANTERIOR         Copia: " + std::to_string(contador) + "/" +
                        std::to_string(folha));
                c.Banco();
                c.Vazias(8);
                c.Nominal();
            }
            c.Linha("   " + Direita(Texto(q->FieldByName("CODIGO_ESPECIE")), 5) + " " +
                    Direita(Texto(q->FieldByName("NUMERO_TITULO")), 8) + " " + Texto(q->FieldByName("RAZAO_SOCIAL")) +
                    " " + Direita(FormatFloat("#,###,##0.00", q->FieldByName("VALOR_LIQUIDO")->AsFloat()), 12));
            naFolha += 1;
        }
        // Blanks that fill the last sheet up to 34 lines. With 5 titles that is 12 + 5 + 17; with
        // 20, the second sheet has 13 heading lines, 6 titles and 15 blanks.
        c.Vazias(n <= kTitulosPorFolha ? 22 - n : 21 - naFolha);
    }
    // Closed before printing so that the whole text is in the file when it is opened again by
    // name.
    arquivo.Close();
    Printer().PrintFile("Cheque.txt", "Cheque", -1, true);
}

}  // namespace vorna
