// The steps every payment remittance generator runs, in order: reload the items, check them into
// the fault log, stop at the fault gate with the report, settle the file name, create the file,
// write the records (the bank's part), check the file and, when it is sound, close the batch.
// A bank brings settings and a few functions, never a copy of these steps.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "banking/remittance/U_RegistroRemessa.h"

namespace vorna {

class PendingFile;
class ReservaEnvio;
class TDataSet;
class TQuery;
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
class JobRemessa;

// A data set's current row for the record writer; columns by position, so a reopened query of
// the same statement keeps its binding.
class FonteDataSet : public RecordSource {
public:
    explicit FonteDataSet(TDataSet& ds) : ds_(ds) {}
    int ColumnIndex(std::string_view name) const override;
    void Read(int index, RecordValue& out) const override;
private:
    TDataSet& ds_;
};

// The CNAB 240 lots of a batch: one per row of Q_Lote. For each lot the items are reloaded from
// SqlArquivo plus the bank's condition lines, then header, details and trailer are written.
struct LotesRemessa {
    // The lines added to SqlArquivo for the current Q_Lote row (e.g. "WHERE V.FINALIDADE_DOC = ...").
    std::vector<std::string> (*condicao)(const JobRemessa& job) = nullptr;
    void (*cabecalho)(JobRemessa& job) = nullptr;
    void (*detalhe)(JobRemessa& job) = nullptr;   // the current item's records
    void (*rodape)(JobRemessa& job) = nullptr;
    // Binds the parameters the condition lines name (e.g. :MODALIDADE_PAGAMENTO) before the open.
    void (*parametros)(JobRemessa& job, TQuery& itens) = nullptr;
};

struct BancoRemessa {
    const char* tag;          // the program tag every statement carries, e.g. "/*PRG #7326*/"
    // The bank's own item rules (the frame's checks of title items run first); log with LogaItem.
    void (*regrasItem)(JobRemessa& job) = nullptr;
    // The records, from the file header to the last trailer.
    void (*escreve)(JobRemessa& job) = nullptr;
    // Modalities the bank's routing writes a record for; an item of another logs
    // "Modalidade de pagamento inválida ou não preenchida!". Null: no such check.
    bool (*modalidadeConhecida)(const std::string& modalidade) = nullptr;
    // CNAB 240: an item without FINALIDADE_DOC is in no lot and logs
    // "\"Tipo de Serviço\" inválido ou não preenchido!".
    bool exigeFinalidade = false;
    // The remittance folder is tested trimmed (a folder of blanks is empty) or as stored.
    bool pastaAparada = false;
    // An empty batch still writes its file (headers and trailers only) instead of ending.
    bool vazioEscreve = false;
    // The file's extension and the end of the closing box ("Arquivo " + path + gerado).
    const char* extensao = ".REM";
    const char* gerado = " gerado !";
    // The fault log is emptied before the items are checked, so only this job's faults stop it.
    bool limpaLog = false;
    // The suppliers' CNPJ and CPF are checked when the switch "validar_cnpj_cpf" asks; a bank
    // that never checks them (nor reads the switch) sets this to false.
    bool verificaDocumentos = true;
    // An empty batch ends only once its file name and folder are settled (the folder box and the
    // existing-file dialog come first); no file is made.
    bool vazioDefineNome = false;
};

class JobRemessa {
public:
    JobRemessa(TF_Enviar_Pagamento_Banco& pagamento, TF_Enviar_Pagamento_Banco_Senha& senha,
               const BancoRemessa& banco);
    ~JobRemessa();

    // Claims the batch and its payment day for this session (refused while another one sends
    // them), then steps 1 to 9, and releases the claims however they end. The file is written
    // under a temporary name beside its own and takes its name only once the batch is recorded
    // as sent (or, refused by the check, left for the user to see): a job that fails or is killed
    // before leaves no bank file under the batch's name. Ends normally, with the silent abort
    // (EAbort) after its message, or with an error from the database or the file system.
    void Executa();

    TF_Enviar_Pagamento_Banco& Pagamento;
    TF_Enviar_Pagamento_Banco_Senha& Senha;
    const BancoRemessa& Banco;
    // Values the bank sets for the records it writes (origin Job).
    JobValues Valores;
    const RecordScope& Escopo() const { return escopo_; }
    const std::string& Caminho() const { return caminho_; }
    const std::string& NomeArquivo() const { return nomePuro_; }

    // The current item's column as text / amount / date.
    std::string Texto(const char* coluna) const;
    double Valor(const char* coluna) const;

    // Logs a fault of the current item with its SEQUENCIAL_TITULO_PAGAR and CODIGO_FORNECEDOR.
    void LogaItem(const std::string& mensagem);

    // Writes one record of the layout from the current rows; the counters rise by kind.
    void EscreveControle(const RecordLayout& layout);   // file and lot headers and trailers
    void EscreveDetalhe(const RecordLayout& layout);    // detail records and segments
    void Escreve(const RecordLayout& layout);           // no counter
    // The record the layout would write from the current rows, not written.
    std::string Monta(const RecordLayout& layout);
    // Records written in the current lot, its header and trailer included (job value
    // "REGISTROS_LOTE"); the record number within the lot is the job value "SEQUENCIA_LOTE".
    int RegistrosLote() const { return registrosLote_; }

    // Closes Q_Arquivo, sets its statement to SqlArquivo plus the lines, binds the batch (and,
    // through `liga`, the lines' own parameters) and opens.
    void RecarregaItens(const std::vector<std::string>& linhasExtras = {},
                        void (*liga)(JobRemessa& job, TQuery& itens) = nullptr);
    // Walks the lots of Q_Lote (numbered by NUMERO_LOTE, the job value "LOTE").
    void PercorreLotes(const LotesRemessa& lotes);

private:
    std::vector<std::unique_ptr<ReservaEnvio>> ReservaLote();
    void VerificaItens();
    void VerificaTitulo();
    void PortaoFalhas();
    void DefineNome();
    void CriaArquivo();
    void EscreveRegistros();
    void Confere();
    void Encerra();
    void ColocaArquivo(const std::string& antes);
    const RecordWriter& Writer(const RecordLayout& layout);

    FonteDataSet item_, lote_, pagamentoRow_, parametro_;
    RecordScope escopo_;
    std::vector<std::pair<const RecordLayout*, std::unique_ptr<RecordWriter>>> writers_;
    std::string linha_;
    std::string caminho_, nomePuro_;
    std::unique_ptr<PendingFile> arquivo_;   // the file under its temporary name
    int registrosLote_ = 0;
};

// GravaLogRemessa: one row of the fault log, committed at once by an anonymous block.
void GravaLogRemessa(const std::string& mensagem, double sequencial, double codigo);

// The fault report of the gate; replaced by the report unit once it is linked in.
using MostraRelatorioLogFn = void (*)(TF_Enviar_Pagamento_Banco& pagamento);
void RegistraRelatorioLog(MostraRelatorioLogFn fn);

}  // namespace vorna
