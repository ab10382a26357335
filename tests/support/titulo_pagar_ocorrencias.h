// The payable title detail's occurrences and attachments: the detail's test database
// (titulo_pagar_detalhe.h) with database user VORNA_TESTE, who may delete occurrences and may use
// the occurrence types 7 "Aviso" (no complement), 8 "Prorrogação" (a date, changes the title) and
// 9 "Número" (the title's number), not 12 "Marca" (a fixed mark). Title 40 "500-1" is title 20's
// twin; Altera(40) shows it in change mode.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "support/titulo_pagar_detalhe.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna::test {

inline constexpr const char* kTituloPagarOcorrencias[] = {
    "insert into vorna.usuario_empresa values ('VORNA_TESTE', 1)",
    "insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (1, 'VORNA_TESTE')",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_pagar, permite_excluir_ocorrencia)"
    " values (2, 'VORNA_TESTE', 1, 1)",
    "insert into vorna_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento,"
    " campo_modificacao, atualiza_titulo) values (7, 'Aviso', 0, null, null, 0), (8, 'Prorrogação', 1, 'D', null, 1),"
    " (9, 'Número', 1, 'C', 'U', 0), (12, 'Marca', 1, 'V', null, 0)",
    "insert into vorna_fin.ocorrencia_pagar_usuario (id_ocorrencia_pagar, usuario) values (7, 'VORNA_TESTE'),"
    " (8, 'VORNA_TESTE'), (9, 'VORNA_TESTE')",
    "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
    " sequencial_especie_titulo, numero_titulo, codigo_fornecedor, valor, data_emissao, data_vencimento_original,"
    " data_vencimento, codigo_indice, numero_titulo_banco, origem, usuario_criacao, pedido_cheque) values"
    " (40, 1, 1, 1, '500-1', 10, 2500, date '2025-03-01', date '2025-03-05', date '2025-03-05', 1, null, 'D', 'DEMO', 0)",
};

class TituloPagarOcorrenciasDatabase : public TituloPagarDetalheDatabase {
protected:
    void SetUp() override {
        TituloPagarDetalheDatabase::SetUp();
        if (HasFatalFailure()) return;
        for (const char* sql : kTituloPagarOcorrencias) Exec(sql);
        Conn().SetUserName("VORNA_TESTE", 2);
    }
    // The detail on title 40 with the page shown, the script's steps, then its close; the session's
    // messages, the close question left out, go to `mensagens`.
    void Detalhe(TTabSheet* TF_Titulo_Pagar_Detalhe::*pagina, const std::function<void(UiDriver&)>& passos) {
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe").Do("the page", [&](TCustomForm&) {
            detalhe->PageControl1->SetActivePage(detalhe->*pagina);
        });
        passos(ui);
        ui.ExpectForm("F_Titulo_Pagar_Detalhe").Close(mrCancel).AnswerRemaining(mbNo);
        Altera(40);
        EXPECT_FALSE(ui.Failed()) << ui.Failure() << "\n" << ui.Trail();
        mensagens = SemPerguntaDeFechamento(ui.Messages());
    }
    std::vector<MessageRecord> mensagens;
    // An occurrence row of title 40 written as another writer would.
    void Ocorrencia(int id, int tipo, const std::string& criacao, const std::string& extra = "",
                    const std::string& valores = "") {
        Exec("insert into vorna_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar,"
             " sequencial_titulo_pagar, data, usuario, complemento, data_criacao" + extra + ") values (" +
             std::to_string(id) + ", " + std::to_string(tipo) + ", 40, date '2025-03-12', 'VORNA_TESTE', '.',"
             " to_date('" + criacao + "', 'dd/mm/yyyy hh24:mi:ss')" + valores + ")");
    }
};

}  // namespace vorna::test
