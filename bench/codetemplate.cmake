# Codes of boards and elements through the template scanner.
kastro_bench(codetemplate kastro_model)
