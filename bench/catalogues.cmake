# Material and hardware catalogues: loading them and looking items up by key, UID and GUID.
kastro_bench(catalogues kastro_catalogues)
