// The remittance job: the frame's steps around the bank's records.
#include "banking/remittance/U_JobRemessa.h"

#include <chrono>

#include <filesystem>

#include "banking/remittance/U_ConferenciaRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_NomeArquivoRemessa.h"
#include "frame/CheckCGC.h"
#include "frame/CheckCPF.h"
#include "platform/db/ReservaEnvio.h"
#include "frame/U_Funcoes.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/WorkUnit.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

// The host's password form makes its check components by class name.
namespace {
const bool kChecksRegistered = [] {
    RegisterClass("TCheckCGC", [] { return std::make_unique<TCheckCGC>(); });
    RegisterClass("TCheckCPF", [] { return std::make_unique<TCheckCPF>(); });
    return true;
}();

MostraRelatorioLogFn gRelatorioLog = nullptr;
}  // namespace

void RegistraRelatorioLog(MostraRelatorioLogFn fn) { gRelatorioLog = fn; }

// ---------------------------------------------------------------- data set rows

int FonteDataSet::ColumnIndex(std::string_view name) const {
    TField* f = ds_.FindField(name);
    return f ? ds_.Fields().IndexOf(f) : -1;
}

void FonteDataSet::Read(int index, RecordValue& out) const {
    const TField* f = ds_.Fields()[index];
    if (f->IsNull()) { out.SetNull(); return; }
    switch (f->DataType()) {
    case ftDate:
    case ftTime:
    case ftDateTime: out.SetDate(f->AsDateTime()); break;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
    case ftFMTBcd: out.SetNumber(f->AsFloat()); break;
    default: out.SetText(f->AsString()); break;
    }
}

// ---------------------------------------------------------------- statements

namespace {

// A statement on a query of its own on "Data_Base", freed after it.
struct Comando {
    TQuery q;
    explicit Comando(std::initializer_list<std::string> linhas) {
        q.SetDatabaseName("Data_Base");
        for (const std::string& l : linhas) q.SQL.Add(l);
    }
    TParam& operator[](const char* nome) { return q.ParamByName(nome); }
};

TField& Campo(TDataSet& ds, const char* nome) { return *ds.FieldByName(nome); }

}  // namespace

void GravaLogRemessa(const std::string& mensagem, double sequencial, double codigo) {
    Comando c{"Begin ",
              "INSERT INTO VORNA_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) ",
              " VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM); ", " COMMIT; ", "End; "};
    c["SEQUENCIAL"].SetAsFloat(sequencial);
    c["CODIGO"].SetAsFloat(codigo);
    c["MENSAGEM"].SetAsString(mensagem);
    c.q.ExecSQL();
}

// ---------------------------------------------------------------- the job

JobRemessa::JobRemessa(TF_Enviar_Pagamento_Banco& pagamento, TF_Enviar_Pagamento_Banco_Senha& senha,
                       const BancoRemessa& banco)
    : Pagamento(pagamento), Senha(senha), Banco(banco), item_(*pagamento.Q_Arquivo), lote_(*pagamento.Q_Lote),
      pagamentoRow_(*pagamento.Q_Pagamento), parametro_(*pagamento.Q_Parametro) {
    escopo_.Set(Origin::Item, &item_);
    escopo_.Set(Origin::Lot, &lote_);
    escopo_.Set(Origin::Batch, &pagamentoRow_);
    escopo_.Set(Origin::Account, &parametro_);
    escopo_.Set(Origin::Job, &Valores);
}

JobRemessa::~JobRemessa() = default;

std::string JobRemessa::Texto(const char* coluna) const { return Campo(*Pagamento.Q_Arquivo, coluna).AsString(); }
double JobRemessa::Valor(const char* coluna) const {
    const TField& f = Campo(*Pagamento.Q_Arquivo, coluna);
    return f.IsNull() ? 0 : f.AsFloat();
}

void JobRemessa::LogaItem(const std::string& mensagem) {
    GravaLogRemessa(mensagem, Valor("SEQUENCIAL_TITULO_PAGAR"), Valor("CODIGO_FORNECEDOR"));
}

void JobRemessa::RecarregaItens(const std::vector<std::string>& linhasExtras,
                                void (*liga)(JobRemessa& job, TQuery& itens)) {
    TQuery& q = *Pagamento.Q_Arquivo;
    q.Close();
    q.SQL.SetText(Pagamento.SqlArquivo);
    for (const std::string& l : linhasExtras) q.SQL.Add(l);
    TDataSet& pag = *Pagamento.Q_Pagamento;
    q.ParamByName("SEQUENCIAL_PAGAMENTO").SetAsFloat(Campo(pag, "SEQUENCIAL_PAGAMENTO").AsFloat());
    q.ParamByName("DATA_PAGAMENTO").SetAsDateTime(Campo(pag, "DATA_PAGAMENTO").AsDateTime());
    if (liga) liga(*this, q);
    q.Open();
}

void JobRemessa::VerificaTitulo() {
    Comando liquidado{"SELECT " + std::string(Banco.tag) + " sequencial_titulo_pagar, codigo_fornecedor from vorna_fin.Titulo_Pagar ",
                      "  where sequencial_titulo_pagar = :sequencial", "    and data_baixa is not null"};
    liquidado["sequencial"].SetAsFloat(Valor("SEQUENCIAL_TITULO_PAGAR"));
    liquidado.q.Open();
    if (!liquidado.q.IsEmpty())
        GravaLogRemessa("Título já está liquidado!", Campo(liquidado.q, "sequencial_titulo_pagar").AsFloat(),
                        Campo(liquidado.q, "codigo_fornecedor").AsFloat());
}

// The configuration switch "validar_cnpj_cpf", read once per job: the value 1 (as a number or
// as its text) checks the suppliers' CNPJ and CPF; no row, null or any other value leaves it off.
static bool ValidaCnpjCpf() {
    const Variant valor = RetornaConfiguracao("validar_cnpj_cpf");
    if (VarIsClear(valor)) return false;
    try {
        return valor.AsDouble() == 1;
    } catch (const EConvertError&) {
        return false;
    }
}

void JobRemessa::VerificaItens() {
    const bool validaDocumento = Banco.verificaDocumentos && ValidaCnpjCpf();
    auto* cgc = dynamic_cast<TCheckCGC*>(Senha.CheckCGC1);
    auto* cpf = dynamic_cast<TCheckCPF*>(Senha.CheckCPF1);
    TQuery& itens = *Pagamento.Q_Arquivo;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (Trim(Texto("TIPO")) == "D") {
            VerificaTitulo();
            Comando tipo{"select " + std::string(Banco.tag) + " tipo_pessoa from vorna_mat.fornecedor",
                         " where codigo_fornecedor = :codigo"};
            tipo["codigo"].SetAsFloat(Valor("CODIGO_FORNECEDOR"));
            tipo.q.Open();
            const std::string pessoa = tipo.q.IsEmpty() ? "" : Campo(tipo.q, "tipo_pessoa").AsString();
            if (validaDocumento) {
                const std::string documento = Texto("CGC_FORNECEDOR");
                if (pessoa != "F") {
                    if (!cgc) throw Exception("CheckCGC1 is not a TCheckCGC");
                    cgc->SetCGC(documento);
                    if (!cgc->Valid()) LogaItem("CNPJ " + documento + " está inválido!");
                } else {
                    if (!cpf) throw Exception("CheckCPF1 is not a TCheckCPF");
                    cpf->SetCPF(documento);
                    if (!cpf->Valid()) LogaItem("CPF " + documento + " está inválido!");
                }
            }
        }
        if (Banco.modalidadeConhecida && !Banco.modalidadeConhecida(Trim(Texto("MODALIDADE_PAGAMENTO"))))
            LogaItem("Modalidade de pagamento inválida ou não preenchida!");
        if (Banco.exigeFinalidade && Trim(Texto("FINALIDADE_DOC")).empty())
            LogaItem("\"Tipo de Serviço\" inválido ou não preenchido!");
        if (Banco.regrasItem) Banco.regrasItem(*this);
    }
}

void JobRemessa::PortaoFalhas() {
    Comando log{"Select " + std::string(Banco.tag) + " * from vorna_fin.log_remessa_pagfor"};
    log.q.Open();
    if (log.q.IsEmpty()) return;
    log.q.Close();
    ErroArquivoRemessa = 1;
    try {
        if (gRelatorioLog) gRelatorioLog(Pagamento);
    } catch (const Exception&) {
        // The box and the abort follow whatever became of the report.
    }
    MessageDlg("Envio do arquivo cancelado !", mtInformation, {mbOK});
    Abort();
}

void JobRemessa::DefineNome() {
    TQuery& remessa = *Pagamento.Q_Remessa;
    remessa.Close();
    remessa.ParamByName("DATA").SetAsDateTime(Campo(*Pagamento.Q_Pagamento, "DATA_PAGAMENTO").AsDateTime());
    remessa.Open();
    const int sequencia = static_cast<int>(Campo(remessa, "REMESSA").AsFloat());
    ArquivoRemessaDefinido arquivo =
        DefineArquivoRemessa(Campo(*Pagamento.Q_Parametro, "DIRETORIO_ARQUIVO_REMESSA").AsString(),
                             Banco.pastaAparada, Date(), sequencia, *Senha.OpenDialog1, Banco.extensao);
    caminho_ = arquivo.caminho;
    nomePuro_ = arquivo.nomePuro;
}

void JobRemessa::CriaArquivo() {
    DefineNome();
    arquivo_ = std::make_unique<PendingFile>(caminho_);
    ArquivoRemessa.Assign(arquivo_->Path());
    try {
        ArquivoRemessa.Rewrite();
    } catch (const EInOutError& e) {
        // The user knows the file by its own name.
        throw EInOutError(StringReplace(e.Message(), arquivo_->Path(), caminho_));
    }
    ErroArquivoRemessa = 0;
    // Every number the check compares starts from 0 in each job.
    QtdeDetalhesRemessa = 0;
    Senha.ValorTotalGerado = 0;
    Senha.QtdeRegistrosGerada = 0;
    Senha.QtdeRegistrosEsperada = 0;
    TQuery& itens = *Pagamento.Q_Arquivo;
    itens.First();
    Senha.ValorTotalPagar = itens.IsEmpty() ? 0 : Valor("VALOR_TOTAL");
}

void JobRemessa::EscreveRegistros() {
    auto descarta = [this] {
        try { ArquivoRemessa.Close(); } catch (const Exception&) {}
        arquivo_.reset();
        ErroArquivoRemessa = 1;
    };
    try {
        Pagamento.Q_Arquivo->First();
        Banco.escreve(*this);
        ArquivoRemessa.Close();
        // On the disk before anything records it: a crash after the batch is marked sent never
        // finds its file empty.
        arquivo_->Sync();
    } catch (const EAbort&) {
        descarta();
        throw;
    } catch (const Exception& e) {
        // A partial file is never left behind, and nothing is recorded for it.
        descarta();
        MessageDlg(e.Message(), mtError, {mbOK});
        Abort();
    }
}

void JobRemessa::Confere() {
    DadosConferenciaRemessa dados;
    TDataSet& pag = *Pagamento.Q_Pagamento;
    dados.banco = static_cast<int>(Campo(pag, "CODIGO_BANCO").AsFloat());
    dados.leiaute = Campo(pag, "LEIAUTE_PAGFOR").AsString();
    dados.valorTotalGerado = Senha.ValorTotalGerado;
    dados.valorTotalPagar = Senha.ValorTotalPagar;
    dados.qtdeRegistrosGerada = Senha.QtdeRegistrosGerada;
    dados.qtdeRegistrosEsperada = Senha.QtdeRegistrosEsperada;
    ValidaArquivoRemessa(dados);
}

void JobRemessa::Encerra() {
    const std::string tag = Banco.tag;
    TDataSet& pag = *Pagamento.Q_Pagamento;
    const double sequencial = Campo(pag, "SEQUENCIAL_PAGAMENTO").AsFloat();
    TDatabase& db = DatabaseByName("Data_Base");
    // The three stand or fall together, under a savepoint inside a transaction the host has open,
    // which stays the host's.
    TWorkUnit unidade(db, "ENCERRA_REMESSA");
    {
        Comando seq{"UPDATE " + tag + " VORNA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO ",
                    "   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 ",
                    " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL"};
        seq["SEQUENCIAL"].SetAsFloat(Campo(pag, "SEQUENCIAL_CONTA_CORRENTE").AsFloat());
        seq.q.ExecSQL();
        Comando nome{"UPDATE " + tag + " VORNA_FIN.PAGAMENTO_ELETRONICO ", "   SET NOME_ARQUIVO = :nome_arquivo_puro ",
                     "WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento "};
        nome["nome_arquivo_puro"].SetAsString(nomePuro_);
        nome["sequencial_pagamento"].SetAsFloat(sequencial);
        nome.q.ExecSQL();
        Comando enviado{"UPDATE " + tag + " VORNA_FIN.PAGAMENTO_ELETRONICO ", "   SET SITUACAO = 'E' ",
                        " WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento"};
        enviado["sequencial_pagamento"].SetAsFloat(sequencial);
        enviado.q.ExecSQL();
    }
    unidade.Complete();
    ColocaArquivo("O lote " + FormatFloat("0", sequencial) + " foi registrado como enviado, mas ");
    MessageDlg("Arquivo " + caminho_ + Banco.gerado, mtInformation, {mbOK});
}

// The file under its own name, the module's file naming it from then on. A failure is told
// after `antes` (what the batch's record already says).
void JobRemessa::ColocaArquivo(const std::string& antes) {
    try {
        arquivo_->Place();
    } catch (const EInOutError& e) {
        if (antes.empty()) throw;
        throw EInOutError(antes + LowerCase(e.Message().substr(0, 1)) + e.Message().substr(1));
    }
    ArquivoRemessa.Assign(caminho_);
}

// No byte is written before the batch is this session's: a second sender of the same batch is
// refused, and one that finds the batch sent since it was listed stops too. The day's file names
// are numbered from the names the day's batches already have, so the day is claimed as well: two
// batches of one day sent at once would otherwise get one name.
std::vector<std::unique_ptr<ReservaEnvio>> JobRemessa::ReservaLote() {
    TDataSet& pag = *Pagamento.Q_Pagamento;
    const double sequencial = Campo(pag, "SEQUENCIAL_PAGAMENTO").AsFloat();
    const std::string lote = FormatFloat("0", sequencial);
    std::vector<std::unique_ptr<ReservaEnvio>> reservas;
    reservas.push_back(std::make_unique<ReservaEnvio>("PAGAMENTO_ELETRONICO", lote,
                                                      "lote " + lote + " já está sendo enviado por outra sessão"));
    // The fault log before the day: a host that empties the log between jobs holds it first.
    reservas.push_back(ReservaLogRemessa());
    const TDateTime dia = Campo(pag, "DATA_PAGAMENTO").AsDateTime();
    // The day is only held while another batch of it is written: its turn is waited for as long
    // as the database waits for a lock.
    const std::chrono::milliseconds espera(DatabaseByName("Data_Base").Connection().BusyWaitMs());
    reservas.push_back(std::make_unique<ReservaEnvio>(
        "PAGAMENTO_ELETRONICO_DIA", FormatDateTime("yyyymmdd", dia),
        "a remessa de pagamentos do dia " + FormatDateTime("dd/mm/yyyy", dia) + " já está sendo gerada por outra sessão",
        espera));
    Comando situacao{"SELECT " + std::string(Banco.tag) + " SITUACAO FROM VORNA_FIN.PAGAMENTO_ELETRONICO",
                     " WHERE SEQUENCIAL_PAGAMENTO = :sequencial"};
    situacao["sequencial"].SetAsFloat(sequencial);
    situacao.q.Open();
    const TField* lida = pag.FindField("SITUACAO");
    if (!situacao.q.IsEmpty() && Campo(situacao.q, "SITUACAO").AsString() == "E" && !(lida && lida->AsString() == "E"))
        throw Exception("lote " + lote + " já foi enviado por outra sessão");
    return reservas;
}

void JobRemessa::Executa() {
    const std::vector<std::unique_ptr<ReservaEnvio>> reservas = ReservaLote();
    if (Banco.limpaLog) Comando{"DELETE VORNA_FIN.LOG_REMESSA_PAGFOR"}.q.ExecSQL();
    RecarregaItens();
    VerificaItens();
    PortaoFalhas();
    if (Pagamento.Q_Arquivo->IsEmpty() && !Banco.vazioEscreve) {
        if (Banco.vazioDefineNome) DefineNome();
        return;
    }
    CriaArquivo();
    EscreveRegistros();
    Confere();
    // A file the check refused stays in the folder for the user to see; the batch is not sent.
    if (ErroArquivoRemessa == 0) Encerra();
    else ColocaArquivo("");
}

// ---------------------------------------------------------------- records

const RecordWriter& JobRemessa::Writer(const RecordLayout& layout) {
    for (auto& [l, w] : writers_)
        if (l == &layout) return *w;
    writers_.emplace_back(&layout, std::make_unique<RecordWriter>(layout, escopo_));
    return *writers_.back().second;
}

std::string JobRemessa::Monta(const RecordLayout& layout) {
    std::string registro;
    Writer(layout).Build(registro);
    return registro;
}

void JobRemessa::Escreve(const RecordLayout& layout) {
    Writer(layout).Build(linha_);
    ArquivoRemessa.WriteLine(linha_);
}

void JobRemessa::EscreveControle(const RecordLayout& layout) {
    ++registrosLote_;
    Senha.QtdeRegistrosGerada += 1;
    Senha.QtdeRegistrosEsperada += 1;
    Valores.SetNumber("REGISTROS_LOTE", registrosLote_);
    Valores.SetNumber("REGISTROS_ARQUIVO", Senha.QtdeRegistrosGerada);
    Escreve(layout);
}

void JobRemessa::EscreveDetalhe(const RecordLayout& layout) {
    ++registrosLote_;
    Senha.QtdeRegistrosGerada += 1;
    Valores.SetNumber("REGISTROS_LOTE", registrosLote_);
    Valores.SetNumber("REGISTROS_ARQUIVO", Senha.QtdeRegistrosGerada);
    Valores.SetNumber("SEQUENCIA_LOTE", Valores.Get("SEQUENCIA_LOTE").number + 1);
    Escreve(layout);
    QtdeDetalhesRemessa += 1;
}

void JobRemessa::PercorreLotes(const LotesRemessa& lotes) {
    TQuery& ql = *Pagamento.Q_Lote;
    ql.Close();
    ql.ParamByName("SEQUENCIAL_PAGAMENTO").SetAsFloat(Campo(*Pagamento.Q_Pagamento, "SEQUENCIAL_PAGAMENTO").AsFloat());
    ql.Open();
    for (ql.First(); !ql.Eof(); ql.Next()) {
        Valores.SetNumber("LOTE", Campo(ql, "NUMERO_LOTE").AsFloat());
        Valores.SetNumber("QTDE_LOTES", Campo(ql, "QTDE_LOTES").AsFloat());
        RecarregaItens(lotes.condicao ? lotes.condicao(*this) : std::vector<std::string>{}, lotes.parametros);
        registrosLote_ = 0;
        Valores.SetNumber("SEQUENCIA_LOTE", 0);
        if (lotes.cabecalho) lotes.cabecalho(*this);
        TQuery& itens = *Pagamento.Q_Arquivo;
        for (itens.First(); !itens.Eof(); itens.Next())
            if (lotes.detalhe) lotes.detalhe(*this);
        if (lotes.rodape) lotes.rodape(*this);
    }
}

}  // namespace vorna
