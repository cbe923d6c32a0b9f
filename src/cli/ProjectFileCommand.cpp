/*
 * Runs every project-file command the same way around its subclass hooks. RegisterOptions binds
 * FILE into inputPath_ and -o into outputPath_. execute then calls CheckArguments, CatalogUse,
 * DrawingReader and ExecuteWithProject, in that order, on the one session_ this object owns. The
 * first status other than kExitOk ends the run. Only exceptions escaping ExecuteWithProject are
 * caught here.
 */
#include "cli/ProjectFileCommand.h"

#include <exception>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/Exceptions.h"

namespace vzdia::cli {

TProjectFileCommand::TProjectFileCommand(std::string name, std::string description,
                                         TOutputContext& output, TCatalogUse catalog)
    : TCommand(std::move(name), std::move(description)), output_(output), catalog_(catalog) {}

void TProjectFileCommand::RegisterOptions(CLI::App& subcommand) {
  CLI::Option* file = subcommand.add_option("file", inputPath_, "Project file (.dia)");
  // FILE stays optional only for commands whose ProjectOptional returns true.
  if (!ProjectOptional()) file->required();
  RegisterProjectOptions(subcommand);
  session_.RegisterProgramDir(subcommand);
}

void TProjectFileCommand::AddOutputOption(CLI::App& subcommand, const std::string& description,
                                          bool required) {
  CLI::Option* option = subcommand.add_option("-o,--output", outputPath_, description);
  if (required) option->required();
}

int TProjectFileCommand::execute(std::istream&, std::ostream& out, std::ostream& err) {
  // Runs before any file or database is touched, so a bad argument costs no I/O.
  if (const int status = CheckArguments(err); status != kExitOk) return status;
  if (inputPath_.empty() && ProjectOptional()) {
    if (const int status = session_.Connect(err); status != kExitOk) return status;
    session_.SetProject(std::make_unique<TDiaProject>());
  } else {
    if (const int status = session_.Read(inputPath_, err); status != kExitOk) return status;
    if (CatalogUse() == UseStubCatalog) {
      session_.UseStubCatalog();
    } else if (CatalogUse() == PreferProductDatabase) {
      std::ostringstream noDatabase;
      // Connection errors go to a stream that is thrown away, so a missing database quietly falls
      // back to the stub catalog.
      if (session_.Connect(noDatabase) != kExitOk) session_.UseStubCatalog();
    } else if (const int status = session_.Connect(err); status != kExitOk) {
      return status;
    }
    // Must precede Open, which builds the deck's drawing with this reader.
    session_.SetDrawingReader(DrawingReader(session_));
    if (const int status = session_.Open(err); status != kExitOk) return status;
  }
  // The output's texts and units open after the project, from the same program folder.
  if (!output_.Open(err, session_.ProgramDir())) return kExitFailure;
  try {
    return ExecuteWithProject(session_, out, err);
  } catch (const Exception& e) {
    err << inputPath_ << ": " << Name() << " failed (" << e.ClassName() << ": " << e.Message()
        << ")\n";
    return kExitEngineError;
  } catch (const std::exception& e) {
    err << inputPath_ << ": " << Name() << " failed (" << e.what() << ")\n";
    return kExitEngineError;
  }
}

int TProjectFileCommand::SaveProject(TProjectSession& session, std::ostream& err) const {
  return session.Save(outputPath_, err);
}

int TProjectFileCommand::WriteText(const std::string& text, std::ostream& out,
                                   std::ostream& err) const {
  if (outputPath_.empty() || outputPath_ == "-") {
    out << text;
    return kExitOk;
  }
  std::ofstream file(outputPath_, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    err << outputPath_ << ": cannot write\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace vzdia::cli
