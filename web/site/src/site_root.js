// The site's folder, the one from which every file of the site is addressed:
// the folder of this script, which lies at the site's root whatever page,
// however deep, loaded it.
export const siteRoot = new URL('.', document.currentScript.src);
