// CNAB 240 remittance batches on the real schema: batch 17 of account 11 (paid on 12/03/2025,
// workstation clock at 10/03/2025) moved to the bank under test, items added one by one with the
// modality columns each scenario needs, the job run through the bank's entry point and the file
// read back line by line. The return processors' tests build their input files the same way.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RemessaFixture.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "platform/base/Text.h"
#include "platform/ui/UiDriver.h"

namespace vorna::test {

// One expected text at positions de..ate (1-based, inclusive) of line `linha` (1-based).
struct Posicao {
    int linha;
    int de, ate;
    std::string texto;
};

class Cnab240Test : public RemessaTest {
protected:
    UiDriver ui;
    using Gerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);

    // The paying account (11) on `banco`, with the bank's register row.
    void Banco(int banco, const std::string& nome, const std::string& versao = "040", const std::string& densidade = "01600") {
        Exec("delete from vorna_fin.banco where codigo_banco = " + std::to_string(banco));
        Exec("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, codigo_ispb, versao_leiaute_arquivo_pagfor, "
             "densidade_gravacao_pagfor) values (" + std::to_string(banco) + ", '" + nome + "', 'CNAB 240', '00360305', " +
             Sql(versao) + ", " + Sql(densidade) + ")");
        Exec("update vorna_fin.conta_corrente set codigo_banco = " + std::to_string(banco) +
             ", codigo_convenio_pagfor = '123456', digito_conta = '7' where sequencial_conta_corrente = 11");
    }
    static std::string Sql(const std::string& texto) { return texto.empty() ? "null" : "'" + texto + "'"; }

    // A title item of batch 17 (title t, item 1000 + t, supplier 501) of modality `modalidade`,
    // amount `valor`, due 12/03/2025, payee Aços Paulista at bank 341; `modalidadeCols` and
    // `tituloCols` replace or add columns.
    void Item(int t, const std::string& modalidade, double valor, const Colunas& modalidadeCols = {},
              const Colunas& tituloCols = {}) {
        const std::string ts = std::to_string(t), v = FloatSql(valor);
        std::map<std::string, std::string> tit{
            {"sequencial_titulo_pagar", ts},      {"codigo_empresa", "1"},
            {"codigo_fornecedor", "501"},         {"numero_titulo", "'NF-" + ts + "'"},
            {"data_emissao", Data("01/03/2025")}, {"data_vencimento", Data("12/03/2025")},
            {"data_vencimento_original", Data("12/03/2025")}};
        std::map<std::string, std::string> mod{
            {"id_titulo_pagar_modalidade", ts},  {"sequencial_titulo_pagar", ts},
            {"modalidade_pagamento", Sql(modalidade)}, {"finalidade_doc", "'01'"},
            {"codigo_banco_fornecedor", "341"},             {"codigo_agencia_fornecedor", "'1234'"},
            {"digito_agencia_fornecedor", "'5'"},           {"conta_corrente_fornecedor", "'98765'"},
            {"digito_conta_fornecedor", "'1'"},    {"razao_social_favorecido", "'Aços Paulista S/A'"},
            {"tipo_pessoa_favorecido", "'J'"},   {"cnpj_cpf_favorecido", "'11.222.333/0001-81'"},
            {"valor_documento", v},              {"valor", v}};
        for (const auto& [c, x] : tituloCols) tit[c] = x;
        for (const auto& [c, x] : modalidadeCols) mod[c] = x;
        Insere("vorna_fin.titulo_pagar", tit);
        Insere("vorna_fin.titulo_pagar_modalidade", mod);
        Exec("insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
             "sequencial_titulo_pagar, id_titulo_pagar_modalidade) values (" + std::to_string(1000 + t) + ", 17, " + ts +
             ", " + ts + ")");
    }
    static std::string Data(const std::string& d) { return "to_date('" + d + "','dd/mm/yyyy')"; }
    static std::string FloatSql(double v) {
        std::string s = std::to_string(v);
        return s;
    }

    // Runs the generator on batch 17 with every box answered OK (and the fault report closed).
    void Gera(Gerador gerador) {
        ui.AnswerRemaining(mbOK);
        Seleciona();
        TF_Enviar_Pagamento_Banco* forma = pagamento.get();
        gerador(&forma, senha.get());
    }

    // The file's lines, decoded; the raw bytes in `bruto`.
    std::vector<std::string> Linhas(const std::string& caminho) {
        std::vector<std::string> out;
        TextFile f;
        f.Assign(caminho);
        f.Reset();
        std::string l;
        while (f.ReadLine(l)) out.push_back(l);
        f.Close();
        return out;
    }
    static std::string Trecho(const std::string& linha, int de, int ate) { return Copy(linha, de, ate - de + 1); }
    void ConfereTrechos(const std::vector<std::string>& linhas, const std::vector<Posicao>& esperado) {
        for (const Posicao& p : esperado) {
            ASSERT_LE(p.linha, static_cast<int>(linhas.size())) << "line " << p.linha;
            EXPECT_EQ(Trecho(linhas[p.linha - 1], p.de, p.ate), p.texto)
                << "line " << p.linha << " positions " << p.de << "-" << p.ate << ": " << linhas[p.linha - 1];
        }
    }
    std::vector<std::string> Log() {
        return Coluna("select sequencial_titulo_pagar || ';' || codigo_fornecedor || ';' || observacao "
                      "from vorna_fin.log_remessa_pagfor");
    }
    bool ExisteArquivo() {
        for (const auto& e : std::filesystem::directory_iterator(pasta)) {
            (void)e;
            return true;
        }
        return false;
    }
};

}  // namespace vorna::test
