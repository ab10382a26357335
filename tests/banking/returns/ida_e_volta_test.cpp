// Remittances written by the real generators, answered the way a bank answers (the header marked
// as a return, each payment record given its occurrence codes and, where the layout has them, the
// date and amount actually paid) and read back by the matching return processor.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "banking/remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "banking/remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "banking/remittance/U_GeraPagamentoEletronicoReal.h"
#include "banking/remittance/U_GeraPagamentoEletronicoSantander.h"
#include "banking/returns/U_ArquivoRetorno.h"
#include "banking/returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "banking/returns/U_ProcessarRetornoCNAB240.h"
#include "banking/returns/U_ProcessarRetornoREAL.h"
#include "banking/returns/U_ProcessarRetornoSantander.h"
#include "host/api/HostRetorno.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "tests/banking/remittance/Cnab240Fixture.h"

namespace vorna::test {
namespace {

using Processador = void (*)(TF_Processar_Retorno**);

// What the bank says of one item: its occurrence codes (IR1..IR5, two positions each).
struct Resposta {
    int titulo;
    std::string codigos;
};

struct Caso {
    const char* nome;
    int banco;
    const char* nomeBanco;
    void (*gerador)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
    Processador processador;
    const char* arquivo;
    bool dataRealNoSegmentoA;   // the layout's segment A carries the date and amount paid at 155-177
    std::vector<Resposta> respostas;
    std::vector<std::string> esperado;
};

std::string Le(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Divide(const std::string& bytes) {
    std::vector<std::string> linhas;
    size_t de = 0;
    for (size_t fim; (fim = bytes.find("\r\n", de)) != std::string::npos; de = fim + 2) linhas.push_back(bytes.substr(de, fim - de));
    if (de < bytes.size()) linhas.push_back(bytes.substr(de));
    return linhas;
}

void Poe(std::string& linha, int de, const std::string& texto) { linha.replace(de - 1, texto.size(), texto); }

class IdaEVoltaTest : public Cnab240Test {
protected:
    std::unique_ptr<TF_Processar_Retorno> tela;

    // The bank's answer to the remittance: header 143 "2" (a return), payment records of the
    // answered items with their codes, segment A with the date and amount paid where it has them.
    std::string Responde(const Caso& c) {
        std::vector<std::string> linhas = Divide(Le(pasta + c.arquivo));
        size_t respondidas = 0;
        for (std::string& l : linhas) {
            if (l.size() < 240) continue;
            if (l[7] == '0') Poe(l, 143, "2");
            if (l[7] != '3') continue;
            const char segmento = l[13];
            if (segmento != 'A' && segmento != 'J' && segmento != 'O') continue;
            if (segmento == 'J' && l.substr(17, 2) == "52") continue;
            // the item key the remittance wrote into the segment's reference field
            const std::string referencia = segmento == 'A' ? l.substr(73, 20) : segmento == 'J' ? l.substr(182, 20) : l.substr(122, 20);
            const int titulo = std::stoi(DigitosDe(referencia)) - 1000;
            const auto r = std::find_if(c.respostas.begin(), c.respostas.end(), [&](const Resposta& x) { return x.titulo == titulo; });
            if (r == c.respostas.end()) continue;
            ++respondidas;
            Poe(l, 231, (r->codigos + std::string(10, ' ')).substr(0, 10));
            if (segmento == 'A' && c.dataRealNoSegmentoA) {
                Poe(l, 155, "12032025");
                Poe(l, 163, l.substr(119, 15));
            }
        }
        EXPECT_EQ(respondidas, c.respostas.size()) << c.nome;
        const std::string caminho = pasta + "retorno.ret";
        std::ofstream out(caminho, std::ios::binary);
        for (const std::string& l : linhas) out << l << "\r\n";
        return caminho;
    }

    std::vector<std::string> Linhas(const std::vector<std::string>& colunas) {
        std::vector<std::string> out;
        TQuery& q = *tela->Q_Retorno;
        for (q.First(); !q.Eof(); q.Next()) {
            std::string l;
            for (const std::string& c : colunas) l += (l.empty() ? "" : " ") + c + "=" + q.FieldByName(c)->AsString();
            out.push_back(l);
        }
        return out;
    }
};

TEST_F(IdaEVoltaTest, EachGeneratorsRemittanceReadsBackThroughItsProcessor) {
    // Items 1 and 3 pay accounts (lot of modality 01), item 2 a DOC (lot 03): the rows come in
    // the file's order. The bank pays item 1, schedules item 3 ("BD") and rejects item 2.
    const std::string conta = " BANCO=341 CAMPO_TOTAL=341/01234-5/98765-1";
    const std::vector<std::string> pagoAgendadoRejeitado{
        "ID=1 SITUACAO=OK NUMERO_PAGAMENTO=1001 VALOR_PAGAMENTO=1500 DATA_PAGAMENTO=12/03/2025 IR1=00 AGENDAMENTO=0 "
        "NUMERO_TITULO=1 ID_TITULO_PAGAR_MODALIDADE=1" + conta,
        "ID=2 SITUACAO=OK NUMERO_PAGAMENTO=1003 VALOR_PAGAMENTO=99,9 DATA_PAGAMENTO=12/03/2025 IR1=BD AGENDAMENTO=1 "
        "NUMERO_TITULO=3 ID_TITULO_PAGAR_MODALIDADE=3" + conta,
        "ID=3 SITUACAO=REJEITADO NUMERO_PAGAMENTO=1002 VALOR_PAGAMENTO=250,75 DATA_PAGAMENTO= IR1=AB AGENDAMENTO=0 "
        "NUMERO_TITULO=2 ID_TITULO_PAGAR_MODALIDADE=2" + conta};
    const std::vector<Resposta> respostas{{1, "00"}, {2, "AB"}, {3, "BD"}};
    const std::vector<Caso> casos{
        {"generic", 104, "Caixa Econômica Federal", GeraPagamentoEletronicoCNAB240, ProcessarRetornoCNAB240,
         "PG100300.REM", true, respostas, pagoAgendadoRejeitado},
        {"Bradesco", 237, "Bradesco S.A.", GeraPagamentoEletronicoBradescoCNAB240, ProcessarRetornoBradescoCNAB240,
         "PG100300.REM", true, respostas, pagoAgendadoRejeitado},
        // only "00" pays; the remittance leaves the branch digit blank
        {"Santander", 33, "Santander", GeraPagamentoEletronicoSantander, ProcessarRetornoSantander, "PG100300.TXT", true,
         respostas,
         {"ID=1 SITUACAO=OK NUMERO_PAGAMENTO=1001 VALOR_PAGAMENTO=1500 DATA_PAGAMENTO=12/03/2025 IR1=00 AGENDAMENTO= "
          "NUMERO_TITULO=1 ID_TITULO_PAGAR_MODALIDADE=1 BANCO=341 CAMPO_TOTAL=341/01234-/98765-1",
          "ID=2 SITUACAO=REJEITADO NUMERO_PAGAMENTO=1003 VALOR_PAGAMENTO=99,9 DATA_PAGAMENTO= IR1=BD AGENDAMENTO= "
          "NUMERO_TITULO=3 ID_TITULO_PAGAR_MODALIDADE=3 BANCO=341 CAMPO_TOTAL=341/01234-/98765-1",
          "ID=3 SITUACAO=REJEITADO NUMERO_PAGAMENTO=1002 VALOR_PAGAMENTO=250,75 DATA_PAGAMENTO= IR1=AB AGENDAMENTO= "
          "NUMERO_TITULO=2 ID_TITULO_PAGAR_MODALIDADE=2 BANCO=341 CAMPO_TOTAL=341/01234-/98765-1"}},
        // segment A keeps the amount asked for and the remittance's date; no scheduling mark
        {"Real", 356, "Banco Real", GeraPagamentoEletronicoReal, ProcessarRetornoREAL, "PG100300.REM", false, respostas,
         {"ID=1 SITUACAO=OK NUMERO_PAGAMENTO=1001 VALOR_PAGAMENTO=1500 DATA_PAGAMENTO=12/03/2025 IR1=00 AGENDAMENTO= "
          "NUMERO_TITULO=1 ID_TITULO_PAGAR_MODALIDADE=1" + conta,
          "ID=2 SITUACAO=OK NUMERO_PAGAMENTO=1003 VALOR_PAGAMENTO=99,9 DATA_PAGAMENTO=12/03/2025 IR1=BD AGENDAMENTO= "
          "NUMERO_TITULO=3 ID_TITULO_PAGAR_MODALIDADE=3" + conta,
          "ID=3 SITUACAO=REJEITADO NUMERO_PAGAMENTO=1002 VALOR_PAGAMENTO=250,75 DATA_PAGAMENTO= IR1=AB AGENDAMENTO= "
          "NUMERO_TITULO=2 ID_TITULO_PAGAR_MODALIDADE=2" + conta}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"item_pagamento_eletronico", "titulo_pagar", "titulo_pagar_modalidade", "log_remessa_pagfor"})
            Exec(std::string("delete from vorna_fin.") + t);
        Exec("update vorna_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A'");
        for (const auto& f : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(f.path());
        Banco(c.banco, c.nomeBanco);
        Item(1, "01", 1500.00);
        Item(2, "03", 250.75);
        Item(3, "01", 99.90);
        Gera(c.gerador);
        ASSERT_EQ(Lote(), "PG100300/E") << ui.Trail();
        tela = std::make_unique<TF_Processar_Retorno>();
        tela->Edit2->SetText(Responde(c));
        TF_Processar_Retorno* formulario = tela.get();
        c.processador(&formulario);
        EXPECT_EQ(Linhas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "VALOR_PAGAMENTO", "DATA_PAGAMENTO", "IR1", "AGENDAMENTO",
                          "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "BANCO", "CAMPO_TOTAL"}),
                  c.esperado);
        // every row: the title's due date and a debit item
        EXPECT_EQ(Linhas({"DATA_VENCIMENTO", "TIPO"}), std::vector<std::string>(3, "DATA_VENCIMENTO=12/03/2025 TIPO=D"));
        EXPECT_TRUE(tela->b_processa->Enabled());
        // the remittance as written is no answer: Santander refuses it; the others give no status
        // without a date paid, or reject where the date is the remittance's own (Real)
        tela->Edit2->SetText(pasta + c.arquivo);
        if (c.processador == ProcessarRetornoSantander) {
            ui.AnswerMessage(mbOK, "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
            EXPECT_THROW(c.processador(&formulario), EAbort);
        } else {
            c.processador(&formulario);
            EXPECT_EQ(Linhas({"SITUACAO"}), std::vector<std::string>(3, c.dataRealNoSegmentoA ? "SITUACAO=" : "SITUACAO=REJEITADO"));
        }
    }
}

}  // namespace
}  // namespace vorna::test
