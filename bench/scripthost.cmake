# Script host: building the program-wide registry with every registration step the
# program fills, and one event script run through the script runner.
kastro_bench(scripthost kastro_scripting_ui)
